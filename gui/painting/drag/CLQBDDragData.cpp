/*
 * Sorts transferred text, bitmaps, vectors, files and custom objects into keyed lists in one bag.
 * Adding wraps the item in a value and appends it to the list under its key; reading goes to the
 * same list for its count or for the next value from the caller's position. Both paths run through
 * FindList, so a mere read can create a list. Where no list can be had, adds do nothing, counts
 * are 0, texts are empty and objects null.
 */
#include "gui/painting/drag/CLQBDDragData.h"

#include <string>

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"

namespace {

const char* TextKey(BDTextKind kind)
{
    return kind == BDTextKind::Unicode ? "unitext" : "text";
}

} // namespace

CLQBDDragData::CLQBDDragData(uint32_t creationValue) : CLQDataObjectImpl(1), m_creationValue(creationValue) {}

IBDValueList* CLQBDDragData::FindList(const char* key, bool* made)
{
    if (made != nullptr)
        *made = false;
    // The cast is unchecked, so these keys must hold nothing but value lists.
    if (IQXVObject* held = m_formats.GetObject(key))
        return static_cast<IBDValueList*>(held);
    RefPtr<CLQValueList> list = MakeRef<CLQValueList>();
    if (!list)
        return nullptr;
    m_formats.SetObject(key, list.Get());
    // Reading the list back proves that the bag holds it; otherwise the local reference would be
    // the last one and the returned pointer would dangle.
    if (m_formats.GetObject(key) != list.Get())
        return nullptr; // the bag could not store it
    if (made != nullptr)
        *made = true;
    return list.Get();
}

IBDValueList* CLQBDDragData::FindCustomList(const char* name, bool* made)
{
    if (made != nullptr)
        *made = false;
    // An empty name would make the key "_" of no format.
    if (name == nullptr || name[0] == 0)
        return nullptr;
    // Building the key allocates; a failure becomes the same null that callers already handle for
    // a list that could not be made.
    try {
        // The suffix keeps custom names apart from the built-in keys: a format named "text" is
        // kept under "text_", not among the plain texts.
        return FindList((std::string(name) + "_").c_str(), made);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CLQBDDragData::CountOf(IBDValueList* list)
{
    return list != nullptr ? list->GetCount() : 0;
}

bool CLQBDDragData::IsEmpty()
{
    // Counts decide, not the presence of keys, because asking for a count leaves an empty list
    // behind. The kind and the held object play no part.
    return GetTextCount(BDTextKind::Multibyte) == 0 && GetTextCount(BDTextKind::Unicode) == 0 &&
           GetBitmapCount() == 0 && GetVectorCount() == 0 && GetFileCount() == 0 &&
           GetCustomFormatCount() == 0;
}

void CLQBDDragData::AppendText(const char* key, const char* text)
{
    IBDValueList* list = FindList(key);
    RefPtr<CLQValue> value = MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
    if (list != nullptr && value)
        list->AddTail(value.Get());
}

void CLQBDDragData::AppendObject(IBDValueList* list, IQXVObject* object)
{
    // A null list is accepted here so that callers can pass on the result of FindList unchecked.
    RefPtr<CLQValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    if (list == nullptr || !value)
        return;
    value->SetObject(object);
    list->AddTail(value.Get());
}

void CLQBDDragData::AddText(const char* text, BDTextKind kind)
{
    AppendText(TextKey(kind), text);
}

void CLQBDDragData::AddBitmap(IQXVObject* bitmap)
{
    AppendObject(FindList("bitmap"), bitmap);
}

void CLQBDDragData::AddVector(IQXVObject* vector)
{
    AppendObject(FindList("vector"), vector);
}

void CLQBDDragData::AddFile(const char* path)
{
    AppendText("file", path);
}

void CLQBDDragData::AddCustom(const char* name, IQXVObject* object)
{
    bool made = false;
    IBDValueList* list = FindCustomList(name, &made);
    if (list == nullptr)
        return;
    AppendObject(list, object);
    if (made)
        AppendText("custom", name);
}

const char* CLQBDDragData::TextAt(const char* key, BDPosition* position)
{
    IBDValueList* list = FindList(key);
    IBDValue* value = list != nullptr ? list->GetNext(position) : nullptr;
    const char* text = value != nullptr ? value->GetString() : nullptr;
    // An empty answer can mean an empty text as well as no further value, so walk by the count.
    return text != nullptr ? text : "";
}

IQXVObject* CLQBDDragData::ObjectAt(IBDValueList* list, BDPosition* position)
{
    IBDValue* value = list != nullptr ? list->GetNext(position) : nullptr;
    return value != nullptr ? value->GetObject() : nullptr;
}

int CLQBDDragData::GetTextCount(BDTextKind kind)
{
    return CountOf(FindList(TextKey(kind)));
}

const char* CLQBDDragData::GetText(BDTextKind kind, BDPosition* position)
{
    return TextAt(TextKey(kind), position);
}

int CLQBDDragData::GetBitmapCount()
{
    return CountOf(FindList("bitmap"));
}

IQXVObject* CLQBDDragData::GetBitmap(BDPosition* position)
{
    return ObjectAt(FindList("bitmap"), position);
}

int CLQBDDragData::GetVectorCount()
{
    return CountOf(FindList("vector"));
}

IQXVObject* CLQBDDragData::GetVector(BDPosition* position)
{
    return ObjectAt(FindList("vector"), position);
}

int CLQBDDragData::GetFileCount()
{
    return CountOf(FindList("file"));
}

const char* CLQBDDragData::GetFile(BDPosition* position)
{
    return TextAt("file", position);
}

int CLQBDDragData::GetCustomFormatCount()
{
    return CountOf(FindList("custom"));
}

const char* CLQBDDragData::GetCustomFormat(BDPosition* position)
{
    return TextAt("custom", position);
}

int CLQBDDragData::GetCustomCount(const char* name)
{
    return CountOf(FindCustomList(name));
}

IQXVObject* CLQBDDragData::GetCustom(const char* name, BDPosition* position)
{
    return ObjectAt(FindCustomList(name), position);
}

void CLQBDDragData::SetHeldObject(IQXVObject* object)
{
    // Replaces any earlier object; null leaves none held.
    m_held = RefPtr<IQXVObject>(object);
}
