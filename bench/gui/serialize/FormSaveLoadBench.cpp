// A designed form of 1 000 controls, every kind in turn, each with every sample property of
// its kind set by name, saved with SaveGuiObject and read back with LoadGuiObject, against
// the same (name, value) texts written as one flat INI list ("c<index>.<name>=<value>"
// lines, the controls' and their seats' keys) and read back by the serializer library's
// INI reader into a property bag. The INI side is the yardstick: the text alone, with none
// of the form's structure, controls or seats.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/controls/support/ControlKindNames.h"
#include "gui/controls/support/PropertySamples.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "resource/strings/LQIniStrings.h"
#include "serializer/plaintext/CLQSerializeIni.h"

namespace {

constexpr int kFormControls = 1000;

void AppendBag(std::vector<std::pair<std::string, std::string>>* texts, const std::string& prefix,
               IQXVObject* object)
{
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    object->SaveProperties(bag.Get());
    IQXVObjectIterator* names = bag->CreateOrderedIterator();
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        texts->emplace_back(prefix + name, bag->GetString(name));
    }
    names->Destroy();
}

struct Form
{
    RefPtr<IQuiControl> root;
    std::vector<std::pair<std::string, std::string>> texts; // what the INI side writes
};

Form MakeForm()
{
    IQXVGui* gui = GetToolkitObject();
    Form form{RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind("box", "form", nullptr)), {}};
    for (int index = 0; index < kFormControls; ++index) {
        const std::string kind = kControlKindNames[index % std::size(kControlKindNames)];
        auto control =
            RefPtr<IQuiControl>::Adopt(gui->CreateControlByKind(kind.c_str(), kind.c_str(), nullptr));
        if (!control)
            continue;
        IGPWidgetSeat* seat = form.root->AddChild(control.Get(), false);
        for (const auto* samples : {&kLayoutPropertySamples, &kValuePropertySamples}) {
            for (const PropertySample& sample : *samples) {
                if (sample.kind == nullptr || kind == sample.kind)
                    control->SetPropertyText(sample.name, sample.text);
            }
        }
        // Built piece by piece: GCC 12 warns falsely about the one-expression form at -O3.
        std::string prefix = std::to_string(index);
        prefix.insert(prefix.begin(), 'c');
        prefix += '.';
        AppendBag(&form.texts, prefix, control.Get());
        if (IGPWidgetSeatImpl* impl = SeatImplOf(seat))
            AppendBag(&form.texts, prefix + "seat.", impl);
    }
    return form;
}

const Form& TheForm()
{
    static const Form form = MakeForm();
    return form;
}

void FormSaveAndLoad(benchmark::State& state)
{
    IQXVGui* gui = GetToolkitObject();
    const Form& form = TheForm();
    int64_t bytes = 0;
    for (auto _ : state) {
        RefPtr<TestMemoryStream> saved = TestMemoryStream::Create();
        benchmark::DoNotOptimize(gui->SaveGuiObject(form.root.Get(), saved.Get()));
        const std::string written = saved->GetBytes();
        bytes = static_cast<int64_t>(written.size());
        RefPtr<TestMemoryStream> input = TestMemoryStream::Create(written);
        RefPtr<IQXVObject> loaded = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(input.Get(), nullptr));
        benchmark::DoNotOptimize(loaded.Get());
        state.PauseTiming();
        loaded.Reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["texts"] = static_cast<double>(form.texts.size());
}
BENCHMARK(FormSaveAndLoad)->Unit(benchmark::kMicrosecond);

void FlatIniWriteAndRead(benchmark::State& state)
{
    const Form& form = TheForm();
    RefPtr<CLQSerializeIni> reader = RefPtr<CLQSerializeIni>::Adopt(new CLQSerializeIni(GetIniRobot()));
    int64_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        for (const auto& [name, value] : form.texts) {
            text += name;
            text += '=';
            text += value;
            text += '\n';
        }
        RefPtr<TestMemoryStream> saved = TestMemoryStream::Create();
        (void)saved->Write(text.data(), 1, static_cast<uint32_t>(text.size()));
        const std::string written = saved->GetBytes();
        bytes = static_cast<int64_t>(written.size());
        RefPtr<TestMemoryStream> input = TestMemoryStream::Create(written);
        RefPtr<IQXVObject> bag = RefPtr<IQXVObject>::Adopt(reader->Read(input.Get(), nullptr));
        benchmark::DoNotOptimize(bag.Get());
        state.PauseTiming();
        bag.Reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["texts"] = static_cast<double>(form.texts.size());
}
BENCHMARK(FlatIniWriteAndRead)->Unit(benchmark::kMicrosecond);

} // namespace
