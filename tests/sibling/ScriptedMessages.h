// Stands in for the user at the message boxes: records every message and
// answers questions from a queue. A question with no answer queued fails the
// test and unwinds it (Stalled), so no question is ever answered by accident.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "outside/sibling/Messages.h"
#include "platform/gui/UiHooks.h"

namespace kad::test {

class ScriptedMessages {
public:
    ScriptedMessages() {
        setMessageHandler([this](const MessageRecord& m) -> Value {
            shown.push_back(m);
            if (m.kind != MessageKind::Pytanie && m.kind != MessageKind::PowiadomienieZMozliwosciaUkrycia) return {};
            if (answers.empty()) {
                ADD_FAILURE() << "unscripted " << messageKindName(m.kind);
                throw Stalled("unscripted message");
            }
            const bool a = answers.front();
            answers.pop_front();
            return Value(a);
        });
    }
    ~ScriptedMessages() { setMessageHandler(nullptr); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answer(bool yes) { answers.push_back(yes); }

    std::vector<MessageRecord> shown;
    std::deque<bool> answers;
};

}  // namespace kad::test
