#pragma once
// Runs a write test twice: with unnamed temporary files where the file system has them, and
// with named ones only, as on a file system without them.

#include "io/file_io.h"
#include "temp_folder.h"

#include <string>

namespace logowerk::testing {

class BothTemporaryKinds : public TempFolder, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        TempFolder::SetUp();
        io::setNamedTemporaryFilesOnly(GetParam());
    }
    void TearDown() override {
        io::setNamedTemporaryFilesOnly(false);
        TempFolder::TearDown();
    }
};

inline std::string temporaryKindName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "NamedTemporary" : "UnnamedTemporary";
}

} // namespace logowerk::testing
