// platform/strings.h
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object.h"

namespace velloran {

// An abstract list of lines. Descendants store the lines (TStringList) or compute them from
// other data; they raise EListError for an index outside the list.
class TStrings : public TObject {
public:
  virtual std::string Get(int32_t AIndex) const = 0;
  virtual void Put(int32_t AIndex, const std::string &AValue) = 0;
  virtual int32_t GetCount() const = 0;
  // AIndex may be GetCount(), which appends.
  virtual void Insert(int32_t AIndex, const std::string &AValue) = 0;
  virtual void Delete(int32_t AIndex) = 0;
  virtual void Clear() = 0;
  // Appends and returns the new line's index.
  virtual int32_t Add(const std::string &AValue);

  int32_t Count() const { return GetCount(); }
  std::string Strings(int32_t AIndex) const { return Get(AIndex); }

  // Nested brackets: SetUpdateState(true) on the outermost BeginUpdate, SetUpdateState(false)
  // on the EndUpdate that closes it. An unmatched EndUpdate does nothing.
  void BeginUpdate();
  void EndUpdate();
  int32_t UpdateCount() const { return FUpdateCount; }

  // Every line followed by "\n"; so an empty last line survives a round trip through SetText.
  std::string Text() const;
  // Replaces the lines, splitting at CR, LF and CR LF; a line end at the very end adds no line.
  void SetText(std::string_view AValue);

  // Clears this list and adds every line of ASource, inside one update bracket. Assigning a
  // list to itself does nothing.
  virtual void Assign(const TStrings &ASource);

protected:
  virtual void SetUpdateState(bool AUpdating);

private:
  int32_t FUpdateCount = 0;
};

// A string list that keeps its lines.
class TStringList : public TStrings {
public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> ALines) : FLines(ALines) {}

  std::string Get(int32_t AIndex) const override;
  void Put(int32_t AIndex, const std::string &AValue) override;
  int32_t GetCount() const override;
  void Insert(int32_t AIndex, const std::string &AValue) override;
  void Delete(int32_t AIndex) override;
  void Clear() override;
  int32_t Add(const std::string &AValue) override;

private:
  void CheckIndex(int32_t AIndex, int32_t ALimit) const;

  std::vector<std::string> FLines;
};

} // namespace velloran
