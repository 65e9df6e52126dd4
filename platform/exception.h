// platform/exception.h
#pragma once

#include <exception>
#include <string>

namespace velloran {

// The general error: every error of the system carries a message text that the application's
// error dialog shows as it stands.
class Exception : public std::exception {
public:
  explicit Exception(std::string AMessage) : FMessage(std::move(AMessage)) {}

  const std::string &Message() const { return FMessage; }
  const char *what() const noexcept override { return FMessage.c_str(); }

private:
  std::string FMessage;
};

// A value that does not fit the type it is converted to.
class ERangeError : public Exception {
public:
  ERangeError() : Exception("Range check error") {}
};

// An index outside a list.
class EListError : public Exception {
public:
  using Exception::Exception;
  explicit EListError(long long AIndex);
};

// A text that is not a number, or a format that does not fit its arguments.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// Assign between objects that cannot take each other's values.
class EAssignError : public EConvertError {
public:
  EAssignError(const std::string &ASourceClass, const std::string &ADestClass);
};

// A call of an operation that a class leaves to its descendants.
class EAbstractError : public Exception {
public:
  EAbstractError() : Exception("Abstract method called") {}
};

// Work that its caller asked to stop before it was done.
class EAbandoned : public Exception {
public:
  EAbandoned() : Exception("Abandoned") {}
};

// File input and output; the message names the kind of failure.
class EInOutError : public Exception {
public:
  EInOutError(int ACode, std::string AMessage)
      : Exception(std::move(AMessage)), FErrorCode(ACode) {}

  int ErrorCode() const { return FErrorCode; }

private:
  int FErrorCode;
};

} // namespace velloran
