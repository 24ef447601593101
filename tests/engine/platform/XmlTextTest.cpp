#include "platform/XmlText.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Texts cut inside a multi-byte UTF-8 character, in a name, an attribute value, element text and a comment.
const std::vector<std::string> kCutTexts = {
    "<d \xd0=\"\xd0", "<d a=\"\xd0",  "<\xd0",    "<d \xd0",      "<d>\xd0",
    "<d a='\xe0",     "<d \xd0=\xd0", "<!--\xd0", "<d a=\"x\xf0",
};

// Two pages, the second inaccessible: the bytes are placed so that their last one is the last readable byte,
// so any read past them faults at once (the library is not instrumented by the sanitizers).
class GuardedBytes {
public:
    GuardedBytes() {
        m_page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* mem = mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_base = mem == MAP_FAILED ? nullptr : static_cast<char*>(mem);
        if (m_base)
            mprotect(m_base + m_page, m_page, PROT_NONE);
    }
    ~GuardedBytes() {
        if (m_base)
            munmap(m_base, 2 * m_page);
    }
    const char* place(const std::string& text, std::size_t nuls) {
        char* start = m_base + m_page - text.size() - nuls;
        std::memcpy(start, text.data(), text.size());
        std::memset(start + text.size(), 0, nuls);
        return start;
    }
    bool ok() const { return m_base != nullptr; }

private:
    std::size_t m_page = 0;
    char* m_base = nullptr;
};

TEST(XmlText, PaddingKeepsTheParserInsideTheBufferForCutCharacters) {
    GuardedBytes guarded;
    ASSERT_TRUE(guarded.ok());
    for (const std::string& text : kCutTexts) {
        SCOPED_TRACE(text);
        TiXmlDocument doc;
        doc.Parse(guarded.place(text, 1 + ox::kXmlTextPadding), nullptr, TIXML_ENCODING_UTF8);
        EXPECT_TRUE(doc.Error() || !doc.RootElement());
    }
}

TEST(XmlTextDeathTest, WithOnlyTheTerminatingNulTheParserReadsPastTheText) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            GuardedBytes guarded;
            TiXmlDocument doc;
            doc.Parse(guarded.place(kCutTexts[0], 1), nullptr, TIXML_ENCODING_UTF8);
        },
        "");
}

TEST(XmlText, ParsesWholeDocumentsAndRefusesCutOnes) {
    TiXmlDocument doc;
    EXPECT_TRUE(ox::parseXml(doc, "<root a=\"\xd0\xb6\"><child>\xe6\x96\x87</child></root>"));
    ASSERT_NE(doc.RootElement(), nullptr);
    EXPECT_STREQ(doc.RootElement()->Attribute("a"), "\xd0\xb6");
    EXPECT_STREQ(doc.RootElement()->FirstChildElement("child")->GetText(), "\xe6\x96\x87");

    for (const std::string& text : kCutTexts) {
        TiXmlDocument cut;
        const bool parsed = ox::parseXml(cut, text);
        EXPECT_TRUE(!parsed || !cut.RootElement()) << text;
    }
    TiXmlDocument empty;
    EXPECT_FALSE(ox::parseXml(empty, ""));
}

}  // namespace
