// Stored records described once: a table of fields (name, stored offset, kind, count and what
// the reader checks) from which one reader and one writer work, so that a field cannot be read
// one way and written another. Little-endian; Booleans one byte; texts a length byte and a
// fixed capacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

struct TElementsCount;

namespace layout {

enum class TKind : uint8_t { I32, F32, U8, Bool, Text, Record };

// What the reader does with a stored value outside Min..Max (a Boolean other than 0 or 1, a
// text whose length byte exceeds its capacity, a single that is not finite).
enum class TCheck : uint8_t {
  Take,    // taken as stored (a text's length is cut to the capacity)
  Refuse,  // the whole record is refused
  Clamp,   // taken as stored; ClampFields brings it into range afterwards
};

struct TTable;

struct TField {
  const char* Name;
  size_t Offset;  // of the first element in the stored record
  TKind Kind;
  size_t Count;      // elements, stored one after another
  size_t Capacity;   // texts: the bytes after the length byte
  size_t MemStride;  // distance of the elements in memory
  void* (*Place)(void* record);
  const TTable* Sub;  // records: the element's own table
  TCheck Check;
  double Min, Max;

  size_t StoredSize() const;  // of one element
};

struct TTable {
  const char* Name;
  size_t Size;  // of the stored record; bytes no field covers are written as zero
  std::span<const TField> Fields;
};

// Writes the record into Size bytes at out.
void Write(const TTable& table, const void* record, uint8_t* out);
// Reads the record from Size bytes at in; false when a field refuses its value (the record is
// then partly written: read into a copy).
bool Read(const TTable& table, const uint8_t* in, void* record);
// Brings every Clamp field into its range; the number of values changed. With `changed`, the
// name of the field of each value changed is added to it ("Field", "Nested.Field").
int32_t ClampFields(const TTable& table, void* record, std::vector<std::string>* changed = nullptr);
// "" when every field lies inside the record and no two overlap, else what is wrong.
std::string CheckLayout(const TTable& table);

// The five counts of TElementsCount, each a finite single of at least 0.
const TTable& ElementsCountTable();

// Fields from member pointers: kind, count and memory stride follow the member's type.
template <class T>
struct TMemberOf;
template <class C, class V>
struct TMemberOf<V C::*> {
  using Class = C;
  using Value = V;
};

template <auto M>
void* PlaceOf(void* record) {
  using C = typename TMemberOf<decltype(M)>::Class;
  return static_cast<void*>(&(static_cast<C*>(record)->*M));
}

template <class E>
constexpr TKind KindOf() {
  if constexpr (std::is_same_v<E, int32_t>)
    return TKind::I32;
  else if constexpr (std::is_same_v<E, float>)
    return TKind::F32;
  else if constexpr (std::is_same_v<E, bool>)
    return TKind::Bool;
  else if constexpr (std::is_same_v<E, std::string>)
    return TKind::Text;
  else if constexpr (std::is_enum_v<E>) {
    static_assert(sizeof(E) == 1, "an enum field is stored as one byte");
    return TKind::U8;
  } else {
    static_assert(std::is_same_v<E, uint8_t>, "no stored kind for this member type");
    return TKind::U8;
  }
}

constexpr double kNoLimit = std::numeric_limits<double>::max();

template <auto M>
constexpr TField Field(const char* name, size_t offset, TCheck check = TCheck::Take,
                       double min = -kNoLimit, double max = kNoLimit) {
  using V = typename TMemberOf<decltype(M)>::Value;
  using E = std::remove_all_extents_t<V>;
  static_assert(!std::is_same_v<E, std::string>, "a text field is made with Text");
  return {.Name = name,
          .Offset = offset,
          .Kind = KindOf<E>(),
          .Count = sizeof(V) / sizeof(E),
          .Capacity = 0,
          .MemStride = sizeof(E),
          .Place = &PlaceOf<M>,
          .Sub = nullptr,
          .Check = check,
          .Min = min,
          .Max = max};
}

template <auto M>
constexpr TField Text(const char* name, size_t offset, size_t capacity,
                      TCheck check = TCheck::Take) {
  using V = typename TMemberOf<decltype(M)>::Value;
  using E = std::remove_all_extents_t<V>;
  static_assert(std::is_same_v<E, std::string>, "a text field holds std::string");
  return {.Name = name,
          .Offset = offset,
          .Kind = TKind::Text,
          .Count = sizeof(V) / sizeof(E),
          .Capacity = capacity,
          .MemStride = sizeof(E),
          .Place = &PlaceOf<M>,
          .Sub = nullptr,
          .Check = check,
          .Min = 0,
          .Max = 0};
}

template <auto M>
constexpr TField Nested(const char* name, size_t offset, const TTable& sub) {
  using V = typename TMemberOf<decltype(M)>::Value;
  using E = std::remove_all_extents_t<V>;
  static_assert(std::is_class_v<E> && !std::is_same_v<E, std::string>,
                "a nested field holds a record");
  return {.Name = name,
          .Offset = offset,
          .Kind = TKind::Record,
          .Count = sizeof(V) / sizeof(E),
          .Capacity = 0,
          .MemStride = sizeof(E),
          .Place = &PlaceOf<M>,
          .Sub = &sub,
          .Check = TCheck::Take,
          .Min = 0,
          .Max = 0};
}

}  // namespace layout
