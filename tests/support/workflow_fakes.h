/*
 * Implements the workflow's dialog, settings, association and picture ports in memory, so that a
 * test can drive the workflow without a window. Each dialog takes the front entry of the queue for
 * its kind and adds a DialogCall to one shared list, which keeps the order across kinds. A dialog
 * whose queue is empty fails the test but still answers with a cancel or a No, so the workflow can
 * run on. Settings and association results are plain members that a test sets and reads directly,
 * while picture sizes come from real files.
 */
#pragma once
// Scripted stand-ins for the workflow's ports: answers are queued up front, every call is
// recorded with its arguments.

#include "io/file_io.h"
#include "workflow/ports.h"

#include <array>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace logowerk::testing {

struct DialogCall {
    enum Kind { OpenFile, SaveFile, Message, Question, Beep, Choice };
    Kind kind;
    FileDialogRequest request; // file dialogs
    std::string title;         // message, question and choice
    std::string text;
    MessageIcon icon = MessageIcon::None;
    // The default lets calls that offer no buttons leave this last member out of their braces.
    std::vector<std::string> choices = {}; // choice: its buttons
};

class ScriptedDialogs : public DialogsPort {
  public:
    // What the open and save dialogs return, in the order they are shown (nullopt: cancel).
    std::deque<std::optional<std::string>> files;
    // The answers to the save question, in order.
    std::deque<Answer> answers;
    // The buttons pressed in the boxes that offer choices, in order (nullopt: Cancel).
    std::deque<std::optional<std::size_t>> chosen;
    std::vector<DialogCall> calls;

    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        return fileDialog(DialogCall::OpenFile, request);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        return fileDialog(DialogCall::SaveFile, request);
    }
    void message(const std::string& title, const std::string& text, MessageIcon icon) override {
        calls.push_back({DialogCall::Message, {}, title, text, icon});
    }
    Answer question(const std::string& title, const std::string& text) override {
        // Recorded before the queue is looked at, so an unexpected question is in the list as
        // well.
        calls.push_back({DialogCall::Question, {}, title, text, MessageIcon::Question});
        if (answers.empty()) {
            // ADD_FAILURE marks the test as failed without leaving the function, so an answer must
            // still be returned; front() on the empty deque would be undefined.
            ADD_FAILURE() << "unexpected question: " << text;
            return Answer::No;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::size_t> choose(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& choices) override {
        calls.push_back({DialogCall::Choice, {}, title, text, MessageIcon::Question, choices});
        if (chosen.empty()) {
            ADD_FAILURE() << "unexpected choice: " << text;
            return std::nullopt;
        }
        const auto answer = chosen.front();
        chosen.pop_front();
        return answer;
    }
    void beep() override { calls.push_back({DialogCall::Beep, {}, {}, {}, MessageIcon::None}); }

    // Returns copies in call order, so a result stays valid after calls is cleared.
    std::vector<DialogCall> of(DialogCall::Kind kind) const {
        std::vector<DialogCall> found;
        for (const DialogCall& call : calls)
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }
    std::vector<DialogCall::Kind> kinds() const {
        std::vector<DialogCall::Kind> found;
        for (const DialogCall& call : calls)
            found.push_back(call.kind);
        return found;
    }

  private:
    std::optional<std::string> fileDialog(DialogCall::Kind kind, const FileDialogRequest& request) {
        calls.push_back({kind, request, {}, {}, MessageIcon::None});
        if (files.empty()) {
            ADD_FAILURE() << "unexpected file dialog, initial name " << request.initialName;
            return std::nullopt;
        }
        auto answer = files.front();
        files.pop_front();
        return answer;
    }
};

class MemorySettings : public SettingsStore {
  public:
    bool present = true;
    std::map<std::string, std::string> values;
    // Keeps repeated writes to one name, where values holds just the last.
    std::vector<std::pair<std::string, std::string>> writes;

    bool exists() override { return present; }
    std::optional<std::string> read(const std::string& name) override {
        // The lookup does not depend on present: a value set beforehand is found even while
        // exists() answers false.
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    bool write(const std::string& name, const std::string& value) override {
        writes.emplace_back(name, value);
        values[name] = value;
        present = true;
        return true;
    }
};

class FakeAssociation : public DesktopAssociation {
  public:
    std::array<bool, 3> succeeds{true, true, true}; // by AssociationStep
    std::vector<AssociationStep> written;

    bool write(AssociationStep step) override {
        // Noted before the result is looked up, so a step that is set to fail is listed too.
        written.push_back(step);
        return succeeds[static_cast<std::size_t>(step)];
    }
};

// Decodes a picture by the width and height fields of its BMP header.
class FakePictures : public PictureLoader {
  public:
    std::set<std::string> undecodable;

    std::optional<PictureSize> load(const std::string& path) override {
        if (undecodable.count(path))
            return std::nullopt;
        // The height is the last field read, at bytes 22 to 25, so 26 bytes are enough; a shorter
        // file counts as undecodable.
        const io::ReadResult read = io::readFile(path, 26);
        if (read.error || read.bytes.size() < 26)
            return std::nullopt;
        // Puts four bytes together, lowest first: 0x80, 0x02, 0, 0 gives 128 + 2 * 256 = 640. A
        // top byte of 0x80 or more makes the result negative.
        const auto le32 = [&](std::size_t at) {
            return static_cast<int>(read.bytes[at] | read.bytes[at + 1] << 8 |
                                    read.bytes[at + 2] << 16 | read.bytes[at + 3] << 24);
        };
        return PictureSize{le32(18), le32(22)};
    }
};

} // namespace logowerk::testing
