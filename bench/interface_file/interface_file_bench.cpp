// Writing and reading a 10,000-control window, beside pugixml parsing the same bytes alone; the
// document load and its well-formedness scan on their own; checking files as --check does.
#include "interface_file/file_check.h"
#include "interface_file/file_text.h"
#include "interface_file/reader.h"
#include "interface_file/writer.h"
#include "interface_file/xml_document.h"
#include "interface_file/xml_well_formed.h"
#include "model/app_state.h"
#include "model/records.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

using namespace panecraft;

namespace {

constexpr int kControls = 10000;

struct BigWindow
{
    AppState state;
    WindowModel model;

    BigWindow()
    {
        state.pixelsPerDlgUnit = 1.5f;
        WindowRecord window;
        window.sId = QStringLiteral("Window1");
        window.iPosWidth = 600;
        window.iPosHeight = 400;
        model.recordIndex = state.nextWindowIndex();
        state.WindowProperties.push_back(window);
        constexpr ControlType kTypes[] = {ControlType::Button, ControlType::Edit,
                                          ControlType::CheckBox, ControlType::Static,
                                          ControlType::ListView};
        for (int i = 0; i < kControls; ++i) {
            const ControlType type = kTypes[i % 5];
            int &counter = state.counters.of(type);
            ++counter;
            const QString caption = QStringLiteral("Caption & text %1").arg(i);
            const int index = addControlRecord(
                state, std::int16_t(i % 900), std::int16_t(i % 600), 75, 21,
                makeTag(QString::fromLatin1(controlInfo(type).typeName), state.nextControlIndex()),
                caption);
            model.controls.push_back({type, counter, index, true});
        }
    }
};

const BigWindow &bigWindow()
{
    static const BigWindow window;
    return window;
}

QByteArray bigFileBytes()
{
    return interfaceFileBytes(buildWindowXml(bigWindow().state, bigWindow().model));
}

void BM_WriteWindow10k(benchmark::State &state)
{
    const BigWindow &window = bigWindow();
    for (auto _ : state) {
        QString xml = buildWindowXml(window.state, window.model);
        benchmark::DoNotOptimize(xml.data());
    }
}
BENCHMARK(BM_WriteWindow10k)->Unit(benchmark::kMillisecond);

void BM_WriteWindow10kToBytes(benchmark::State &state)
{
    const BigWindow &window = bigWindow();
    for (auto _ : state) {
        QByteArray bytes = interfaceFileBytes(buildWindowXml(window.state, window.model));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteWindow10kToBytes)->Unit(benchmark::kMillisecond);

void BM_ReadWindow10k(benchmark::State &state)
{
    const QByteArray bytes = bigFileBytes();
    for (auto _ : state) {
        const ReadWindow window = readWindowText(decodeInterfaceBytes(bytes), u"", 1.5f);
        if (window.controls.size() != std::size_t(kControls))
            state.SkipWithError("wrong control count");
        benchmark::DoNotOptimize(window.controls.data());
    }
}
BENCHMARK(BM_ReadWindow10k)->Unit(benchmark::kMillisecond);

// The document load as the reader does it on the decoded text: the well-formedness scan, the
// UTF-8 copy for pugixml and pugixml's parse in place.
void BM_LoadDocument10k(benchmark::State &state)
{
    const QString text = decodeInterfaceBytes(bigFileBytes());
    for (auto _ : state) {
        XmlDocument document;
        if (!document.loadXML(text, XmlDocument::TextMode::AsWritten))
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(document.documentElement());
    }
}
BENCHMARK(BM_LoadDocument10k)->Unit(benchmark::kMillisecond);

// The well-formedness scan alone: what the strict check adds to every load.
void BM_WellFormednessScan10k(benchmark::State &state)
{
    const QString text = decodeInterfaceBytes(bigFileBytes());
    for (auto _ : state) {
        const std::optional<WellFormednessFault> fault = findWellFormednessFault(text);
        if (fault)
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(fault);
    }
}
BENCHMARK(BM_WellFormednessScan10k)->Unit(benchmark::kMillisecond);

// pugixml alone on the same bytes (UTF-16 with its byte-order mark), default options.
void BM_RawPugixmlParse10k(benchmark::State &state)
{
    const QByteArray bytes = bigFileBytes();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer(bytes.constData(), std::size_t(bytes.size()));
        if (!result)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.first_child());
    }
}
BENCHMARK(BM_RawPugixmlParse10k)->Unit(benchmark::kMillisecond);

// pugixml alone on the same text as UTF-8: most of BM_RawPugixmlParse10k is pugixml turning
// UTF-16 into UTF-8, which the designer leaves to Qt.
void BM_RawPugixmlParseUtf8_10k(benchmark::State &state)
{
    const QByteArray utf8 = decodeInterfaceBytes(bigFileBytes()).toUtf8();
    for (auto _ : state) {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_buffer(
            utf8.constData(), std::size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
        if (!result)
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(document.first_child());
    }
}
BENCHMARK(BM_RawPugixmlParseUtf8_10k)->Unit(benchmark::kMillisecond);

// --check's work on the 10,000-control file: decode, parse, check. The writer's window places
// most controls beyond its 600 by 400 units, so the check reports thousands of warnings too.
void BM_CheckFile10k(benchmark::State &state)
{
    const QByteArray bytes = bigFileBytes();
    std::size_t reported = 0;
    for (auto _ : state) {
        const std::vector<CheckDiagnostic> found = checkInterfaceText(decodeInterfaceBytes(bytes));
        reported = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["diagnostics"] = double(reported);
}
BENCHMARK(BM_CheckFile10k)->Unit(benchmark::kMillisecond);

// A file of N controls on one single line, every control with a problem (its Id repeats the one
// before): the positions of the diagnostics are counted along one line of megabytes, the case
// where counting each from its line's start would grow with the square of the size.
QString oneLineFaultyFile(int controls)
{
    QString text = QStringLiteral("<?xml version=\"1.0\"?><Interfaces><Window Id=\"W\">"
                                  "<Position Width=\"600\" Height=\"400\" />");
    const QString control = QStringLiteral(
        "<Control xsi:type=\"ButtonControl\" Id=\"Same\"><Position Left=\"1\" Top=\"2\" "
        "Width=\"50\" Height=\"14\" /><Caption>OK</Caption></Control>");
    text.reserve(text.size() + control.size() * controls + 32);
    for (int i = 0; i < controls; ++i)
        text += control;
    return text + QStringLiteral("</Window></Interfaces>");
}

void BM_CheckOneLineEveryControlFaulty(benchmark::State &state)
{
    const QString text = oneLineFaultyFile(int(state.range(0)));
    for (auto _ : state) {
        const std::vector<CheckDiagnostic> found = checkInterfaceText(text);
        if (found.size() != std::size_t(state.range(0) - 1))
            state.SkipWithError("every repeated Id is reported once");
        benchmark::DoNotOptimize(found.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CheckOneLineEveryControlFaulty)
    ->RangeMultiplier(4)
    ->Range(2500, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
