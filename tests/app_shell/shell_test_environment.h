#pragma once
// The whole test program runs with HOME and the XDG folders in a temporary folder of its own
// and one QApplication on the offscreen platform, both set up before the first test.

#include <QByteArray>
#include <QString>

namespace shelltest {

// Sets an environment variable for the rest of the scope and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QString& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    QByteArray old_;
    bool hadOld_;
};

// The whole content of a file, or an empty array when it cannot be read.
QByteArray readAll(const QString& path);
// Writes bytes as the whole content of path; fails the test when it cannot.
void writeAll(const QString& path, const QByteArray& bytes);

} // namespace shelltest
