// ctest: lock
// ctest: lang
// WM_COPYDATA paths through the sibling stand-in (tools/sibling.exe), byte for byte, in CP949 and
// in the code page of the run: run once under each locale.
#include "SiblingProcess.h"
#include "TestSupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// "C:\음악\노래 1.mp3" in CP949, whatever the code page of the run.
const std::string kKoreanCp949 = "C:\\\xC0\xBD\xBE\xC7\\\xB3\xEB\xB7\xA1 1.mp3";

// The same path in the code page of the run (under a non-Korean code page the Hangul turns
// into question marks, which must come through just as well).
std::string KoreanInRunCodePage()
{
    const wchar_t* wide = L"C:\\\uC74C\uC545\\\uB178\uB798 1.mp3";
    char buf[MAX_PATH];
    int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, buf, sizeof buf, nullptr, nullptr);
    return n > 0 ? std::string(buf, n - 1) : std::string();
}

using Fields = RecordFields;
const auto& Where = RecordWhere;

std::string Num(long long v)
{
    return std::to_string(v);
}

bool Send(HWND to, UINT msg, WPARAM w, LPARAM l, DWORD_PTR* reply)
{
    return SendMessageTimeoutA(to, msg, w, l, SMTO_NORMAL, 15000, reply) != 0;
}

}  // namespace

TEST(SiblingStandInText, RecordsCopyDataPathsByteForByte)
{
    SiblingProcess host;
    ASSERT_TRUE(host.Start("host"));
    const std::string runPath = KoreanInRunCodePage();
    ASSERT_FALSE(runPath.empty());
    if (GetACP() == 949) {
        EXPECT_EQ(runPath, kKoreanCp949);  // the Korean run sends real Hangul
    }

    auto fixed = [](const std::string& path, size_t size, size_t at = 0) {
        std::vector<unsigned char> b(size, 0);
        memcpy(b.data() + at, path.data(), path.size());
        return b;
    };
    std::vector<unsigned char> hostPlay = fixed(kKoreanCp949, 264, 4);
    hostPlay[0] = 7;  // int32 7 in front of the path
    std::vector<unsigned char> slot = fixed(kKoreanCp949, 261);
    slot[260] = 2;
    std::vector<unsigned char> bare(kKoreanCp949.begin(), kKoreanCp949.end());
    bare.push_back(0);

    const struct {
        const char* what;
        ULONG_PTR dwData;
        std::vector<unsigned char> bytes;
        Fields expect;
    } cases[] = {
        {"play file, CP949", 2, fixed(kKoreanCp949, 260),
         {{"kind", "COPYDATA_PLAY_FILE"}, {"size", "260"}, {"text", kKoreanCp949},
          {"rest", "zeros:" + Num(260 - kKoreanCp949.size() - 1)}}},
        {"play file, run code page", 2, fixed(runPath, 260),
         {{"size", "260"}, {"text", runPath}, {"rest", "zeros:" + Num(260 - runPath.size() - 1)}}},
        {"host play data form", 2, hostPlay,
         {{"size", "264"}, {"form", "HOST_PLAY_DATA"}, {"value", "7"}, {"text", kKoreanCp949}}},
        {"set check slot", 5, slot,
         {{"kind", "COPYDATA_SET_CHECK"}, {"size", "261"}, {"check", "2"}, {"text", kKoreanCp949}}},
        {"now playing, path only", 3, bare,
         {{"kind", "COPYDATA_NOW_PLAYING"}, {"text", kKoreanCp949}, {"rest", "none"}}},
        {"not text", 4, {0x01, 0x02, 0x00, 0x03}, {{"kind", "COPYDATA_DELETE_FILE"}, {"hex", "01020003"}}},
        {"no data", 4, {}, {{"size", "0"}, {"data", "none"}}},
    };
    size_t from = 0;
    const HWND fakeSender = (HWND)(ULONG_PTR)0x5678;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        COPYDATASTRUCT cds{c.dwData, (DWORD)c.bytes.size(),
                           c.bytes.empty() ? nullptr : (void*)c.bytes.data()};
        DWORD_PTR reply = 0;
        ASSERT_TRUE(Send(host.Window(), WM_COPYDATA, (WPARAM)fakeSender, (LPARAM)&cds, &reply));
        EXPECT_EQ(reply, 1u);  // TRUE: taken
        std::string line;
        size_t at = 0;
        ASSERT_TRUE(host.WaitForLine(Where("msg", {{"name", "WM_COPYDATA"}}), &line, 15000, from, &at));
        from = at + 1;
        EXPECT_EQ(RecordNumber(line, "dwdata"), (long long)c.dwData);
        EXPECT_EQ(RecordNumber(line, "from"), 0x5678);
        for (const auto& f : c.expect) EXPECT_EQ(RecordField(line, f.first), f.second) << line;
        if (c.dwData == 5) {
            // The bytes after the path's NUL, the check byte last.
            std::string rest = RecordField(line, "rest");
            ASSERT_GE(rest.size(), 2u);
            EXPECT_EQ(rest.substr(rest.size() - 2), "02");
        }
    }
}
