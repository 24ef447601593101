/*
 * Drives one line of dialogue through the shared dialogue box. Parsing fills a TalkInfo, start
 * hands it to the box, and the command then ends in one of three ways: update sees that a button
 * function ran, a tap closes the finished line, or the script forces the end. The box is looked up
 * afresh in each step, and a missing box ends the line instead of blocking the script.
 */
#include "cutscenes/CutscenesTalk.h"

#include "cutscenes/KivTalkLayer.h"

namespace {

// An absent key leaves the field as it was, which is empty for a new command.
void readText(const CutscenesProperties& properties, const char* key, char* field, size_t size) {
    auto value = properties.find(key);
    if (value != properties.end())
        TalkInfo::setText(field, size, value->second);
}

// Takes the size from the array itself, so the limit follows the field when its declaration
// changes.
template <size_t N>
void readText(const CutscenesProperties& properties, const char* key, char (&field)[N]) {
    readText(properties, key, field, N);
}

}  // namespace

void CutscenesTalk::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readText(properties, "Text", m_info.text);
    readInt(properties, "TalkerId", m_info.talkerId);
    readText(properties, "TalkerName", m_info.talkerName);
    readText(properties, "btn1_text", m_info.btn1Text);
    readText(properties, "btn2_text", m_info.btn2Text);
    readText(properties, "btn3_text", m_info.btn3Text);
    readText(properties, "btn1_func", m_info.btn1Func);
    readText(properties, "btn2_func", m_info.btn2Func);
    readText(properties, "btn3_func", m_info.btn3Func);
}

void CutscenesTalk::start() {
    if (KivTalkLayer* talk = KivTalkLayer::getInstance())
        talk->startTalk(m_info);
    else
        m_ended = true;  // no box to show the line in: the script goes on
}

void CutscenesTalk::update() {
    KivTalkLayer* talk = KivTalkLayer::getInstance();
    if (!talk || talk->isManualStoped())
        m_ended = true;
}

void CutscenesTalk::touch() {
    KivTalkLayer* talk = KivTalkLayer::getInstance();
    // A command that has ended must leave the box alone, because another talk command may be using
    // it.
    if (!talk || m_ended || !talk->canStop())
        return;
    if (talk->isTyping()) {
        talk->stopType();
        return;
    }
    talk->stopTalk();
    m_ended = true;
}

// Unlike a tap, this does not ask canStop, so it also closes a line that is waiting for a button.
void CutscenesTalk::forceEnd() {
    m_ended = true;
    KivTalkLayer* talk = KivTalkLayer::getInstance();
    if (!talk)
        return;
    if (talk->isTyping())
        talk->stopType();
    talk->stopTalk();
}
