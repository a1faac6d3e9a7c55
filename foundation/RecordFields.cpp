/*
 * Turns records in memory into their stored bytes and back by walking a table of fields, so both
 * directions share the same offsets, kinds and counts. Nested records recurse with their own
 * table. Reading checks Refuse fields as it goes, while Clamp fields are stored unchecked and need
 * a later ClampFields call. CheckLayout examines the table itself and touches no record.
 */
#include "foundation/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/GeneralDataClass.h"

namespace layout {

size_t TField::StoredSize() const {
  switch (Kind) {
    case TKind::I32:
    case TKind::F32:
      return 4;
    case TKind::U8:
    case TKind::Bool:
      return 1;
    // The length byte comes on top of the capacity, so a text of capacity 20 takes 21 bytes.
    case TKind::Text:
      return 1 + Capacity;
    case TKind::Record:
      return Sub ? Sub->Size : 0;
  }
  return 0;
}

namespace {

// Take and Clamp fields pass with any value here. For a Refuse field a NaN fails both comparisons
// and is refused.
bool InRange(const TField& f, double v) {
  return f.Check != TCheck::Refuse || (v >= f.Min && v <= f.Max);
}

// Fills only the bytes that fields cover. Nested records come back here rather than through Write,
// relying on the outer record having been zeroed once.
void WriteInto(const TTable& t, const void* record, uint8_t* out) {
  for (const TField& f : t.Fields) {
    // Place takes a mutable pointer because Read shares it; the const is restored at once and the
    // record is only read.
    const auto* mem = static_cast<const uint8_t*>(f.Place(const_cast<void*>(record)));
    const size_t stored = f.StoredSize();
    for (size_t i = 0; i < f.Count; ++i) {
      const void* e = mem + i * f.MemStride;
      // Memory and stored strides differ: the third int32 (i = 2) of a field at offset 8 goes to
      // byte 8 + 2 * 4 = 16, while a std::string advances by its object size in memory but by 1 +
      // Capacity in the stored record.
      uint8_t* d = out + f.Offset + i * stored;
      switch (f.Kind) {
        case TKind::I32:
          bin::WriteI32(d, *static_cast<const int32_t*>(e));
          break;
        case TKind::F32:
          bin::WriteF32(d, *static_cast<const float*>(e));
          break;
        case TKind::U8:
          *d = *static_cast<const uint8_t*>(e);
          break;
        case TKind::Bool:
          *d = *static_cast<const bool*>(e) ? 1 : 0;
          break;
        case TKind::Text:
          bin::WriteShortString(d, f.Capacity, *static_cast<const std::string*>(e));
          break;
        case TKind::Record:
          WriteInto(*f.Sub, e, d);
          break;
      }
    }
  }
}

template <class T>
bool Clamped(T& v, const TField& f) {
  // The limits are doubles and may be as wide as kNoLimit, so they are first narrowed to what T
  // can hold; casting them directly would be undefined. A uint8_t field without an upper limit
  // gets hi = 255.
  const T lo = static_cast<T>(std::max<double>(f.Min, std::numeric_limits<T>::lowest()));
  const T hi = static_cast<T>(std::min<double>(f.Max, std::numeric_limits<T>::max()));
  const T c = std::min(std::max(v, lo), hi);
  if (c == v) return false;
  v = c;
  return true;
}

}  // namespace

void Write(const TTable& table, const void* record, uint8_t* out) {
  // Must come before the fields are written: it gives gaps between fields, including those inside
  // nested records, a fixed value.
  std::memset(out, 0, table.Size);
  WriteInto(table, record, out);
}

// Elements are assigned one by one, so a refusal at a later field leaves the earlier ones already
// replaced in the record.
bool Read(const TTable& table, const uint8_t* in, void* record) {
  for (const TField& f : table.Fields) {
    auto* mem = static_cast<uint8_t*>(f.Place(record));
    const size_t stored = f.StoredSize();
    for (size_t i = 0; i < f.Count; ++i) {
      void* e = mem + i * f.MemStride;
      const uint8_t* s = in + f.Offset + i * stored;
      switch (f.Kind) {
        case TKind::I32: {
          const int32_t v = bin::ReadI32(s);
          if (!InRange(f, v)) return false;
          *static_cast<int32_t*>(e) = v;
          break;
        }
        case TKind::F32: {
          const float v = bin::ReadF32(s);
          if (f.Check == TCheck::Refuse && !std::isfinite(v)) return false;
          if (!InRange(f, v)) return false;
          *static_cast<float*>(e) = v;
          break;
        }
        case TKind::U8:
          if (!InRange(f, s[0])) return false;
          *static_cast<uint8_t*>(e) = s[0];
          break;
        case TKind::Bool:
          // Only Refuse insists on 0 or 1; otherwise any nonzero byte reads as true.
          if (f.Check == TCheck::Refuse && s[0] > 1) return false;
          *static_cast<bool*>(e) = s[0] != 0;
          break;
        case TKind::Text:
          if (f.Check == TCheck::Refuse && s[0] > f.Capacity) return false;
          *static_cast<std::string*>(e) = bin::ReadShortString(s, f.Capacity);
          break;
        case TKind::Record:
          // The Record field itself has no check, but one refusing field inside the nested table
          // fails the whole outer record.
          if (!Read(*f.Sub, s, e)) return false;
          break;
      }
    }
  }
  return true;
}

namespace {

int32_t ClampFieldsIn(const TTable& table, void* record, const std::string& prefix,
                      std::vector<std::string>* changedNames) {
  int32_t changes = 0;
  for (const TField& f : table.Fields) {
    auto* mem = static_cast<uint8_t*>(f.Place(record));
    for (size_t i = 0; i < f.Count; ++i) {
      void* e = mem + i * f.MemStride;
      if (f.Kind == TKind::Record) {
        // The dotted prefix is built only when names are wanted, which spares the string work on a
        // plain clamp.
        changes +=
            ClampFieldsIn(*f.Sub, e, changedNames ? prefix + f.Name + "." : prefix, changedNames);
        continue;
      }
      // Has to follow the Record branch: Nested marks its fields Take, so testing this first would
      // skip every clamp inside nested records.
      if (f.Check != TCheck::Clamp) continue;
      bool changed = false;
      if (f.Kind == TKind::I32)
        changed = Clamped(*static_cast<int32_t*>(e), f);
      else if (f.Kind == TKind::U8)
        changed = Clamped(*static_cast<uint8_t*>(e), f);
      else if (f.Kind == TKind::F32)
        changed = Clamped(*static_cast<float*>(e), f);
      // Runs per element, so an array with two values out of range adds 2 to the count and lists
      // the same name twice.
      if (changed && changedNames) changedNames->push_back(prefix + f.Name);
      changes += changed ? 1 : 0;
    }
  }
  return changes;
}

}  // namespace

int32_t ClampFields(const TTable& table, void* record, std::vector<std::string>* changed) {
  return ClampFieldsIn(table, record, std::string(), changed);
}

std::string CheckLayout(const TTable& table) {
  std::vector<const TField*> fields;
  for (const TField& f : table.Fields) fields.push_back(&f);
  // In offset order, comparing each field with the end of the one before is enough to find an
  // overlap. Five singles at offset 0 end at 20, so a next field at 16 is reported.
  std::sort(fields.begin(), fields.end(),
            [](const TField* a, const TField* b) { return a->Offset < b->Offset; });
  size_t end = 0;
  const char* previous = nullptr;
  for (const TField* f : fields) {
    const std::string where = std::string(table.Name) + "." + f->Name;
    if (f->Kind == TKind::Record) {
      // Tested before the recursion and before StoredSize, which would count a missing table as 0
      // bytes.
      if (!f->Sub) return where + " has no table";
      const std::string inner = CheckLayout(*f->Sub);
      if (!inner.empty()) return inner;
    }
    // On the first field end is 0, so this cannot be true while previous is still null.
    if (f->Offset < end) return where + " overlaps " + previous;
    end = f->Offset + f->Count * f->StoredSize();
    if (end > table.Size) return where + " ends past the record's " + std::to_string(table.Size);
    previous = f->Name;
  }
  return std::string();
}

const TTable& ElementsCountTable() {
  // Static because the table keeps only a span over these fields and the caller receives a
  // reference to the table; both must outlive the call.
  static constexpr TField kFields[] = {
      Field<&TElementsCount::Count>("Count", 0, TCheck::Refuse, 0),
  };
  static constexpr TTable kTable{"ElementsCount", kElementsCountBytes, kFields};
  return kTable;
}

}  // namespace layout
