// The reasons a failed save gives the player: Japanese words for the ones a
// player can meet, the system's own text for the rest.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "app/ErrorReasons.h"

TEST(ErrorReasons, KnownReasonsInJapaneseOthersFromTheSystem) {
    struct Case { int error; const char* expected; };
    const Case cases[] = {
        {EACCES, "書き込みが許可されていません"},
        {EPERM, "この操作は許可されていません"},
        {EROFS, "読み取り専用のファイルシステムです"},
        {ENOSPC, "ディスクに空きがありません"},
        {EDQUOT, "ディスクの使用量の上限を超えています"},
        {EFBIG, "ファイルが大きすぎます"},
        {ENOENT, "フォルダが見つかりません"},
        {EISDIR, "同じ名前のフォルダがあります"},
        {EIO, "入出力エラーが起きました"},
        {0, "原因が分かりません"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorReason(c.error), QString::fromUtf8(c.expected)) << c.error;
    EXPECT_EQ(ErrorReason(ETXTBSY), QString::fromLocal8Bit(std::strerror(ETXTBSY)));
}
