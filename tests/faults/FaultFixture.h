// The fault tests' window fixture: a child process started by a test works
// in its parent's folder.
#pragma once

#include "ChildProcess.h"
#include "WindowFixture.h"

namespace faulttest {
namespace fs = std::filesystem;

class FaultTest : public qortest::WindowFixture {
protected:
    std::filesystem::path FolderFromParent() const override { return ChildFolder(); }
};

}  // namespace faulttest
