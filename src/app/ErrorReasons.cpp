/*
 * Looks an errno value up in a short table: zero gets its own sentence, a listed value its
 * Japanese text, and the rest fall through to strerror.
 */
#include "app/ErrorReasons.h"

#include <cerrno>
#include <cstring>

namespace {

struct Reason {
    int Errno;
    const char* Text;   // UTF-8
};

constexpr Reason Reasons[] = {
    {EACCES, "書き込みが許可されていません"},
    {EPERM, "この操作は許可されていません"},
    {EROFS, "読み取り専用のファイルシステムです"},
    {ENOSPC, "ディスクに空きがありません"},
    {EDQUOT, "ディスクの使用量の上限を超えています"},
    {EFBIG, "ファイルが大きすぎます"},
    {ENOENT, "フォルダが見つかりません"},
    {EISDIR, "同じ名前のフォルダがあります"},
    {EIO, "入出力エラーが起きました"},
};

}  // namespace

QString ErrorReason(int errorNumber) {
    if (errorNumber == 0) return QStringLiteral("原因が分かりません");
    for (const Reason& reason : Reasons)
        if (reason.Errno == errorNumber) return QString::fromUtf8(reason.Text);
    // strerror answers in the locale's encoding, not in the table's UTF-8.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}
