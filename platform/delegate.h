// platform/delegate.h
#pragma once

#include <cstring>
#include <utility>

namespace velloran {

template <typename Signature> class TDelegate;

// A method bound to its target object: the form events and handlers take. Two delegates are
// equal when they call the same member function on the same object (or the same free
// function), which is how a handler is recognised again when it is assigned a second time.
template <typename R, typename... Args> class TDelegate<R(Args...)> {
public:
  TDelegate() = default;

  template <class C>
  TDelegate(C *ATarget, R (C::*AMethod)(Args...))
      : FTarget(ATarget), FThunk(&CallMember<C, R (C::*)(Args...)>) {
    Store(AMethod);
  }

  template <class C>
  TDelegate(const C *ATarget, R (C::*AMethod)(Args...) const)
      : FTarget(const_cast<C *>(ATarget)), FThunk(&CallConstMember<C, R (C::*)(Args...) const>) {
    Store(AMethod);
  }

  TDelegate(R (*AFunction)(Args...)) : FThunk(AFunction ? &CallFunction : nullptr) {
    Store(AFunction);
  }

  // A delegate to AMethod fixed when compiled: its call is direct (or a plain virtual call),
  // without the member pointer's decoding, for handlers on a road taken per point. It equals
  // the delegates bound the same way to the same method and object only.
  template <auto AMethod, class C> static TDelegate Bound(C *ATarget) {
    TDelegate result;
    result.FTarget = ATarget;
    result.FThunk = &CallBound<C, AMethod>;
    return result;
  }

  explicit operator bool() const { return FThunk != nullptr; }
  void *Target() const { return FTarget; }

  R operator()(Args... AArgs) const { return FThunk(*this, std::forward<Args>(AArgs)...); }

  friend bool operator==(const TDelegate &A, const TDelegate &B) {
    return A.FTarget == B.FTarget && A.FThunk == B.FThunk &&
           std::memcmp(A.FCode, B.FCode, sizeof A.FCode) == 0;
  }

private:
  using Thunk = R (*)(const TDelegate &, Args...);

  template <typename P> void Store(P APointer) {
    static_assert(sizeof(P) <= sizeof FCode);
    std::memcpy(FCode, &APointer, sizeof(P));
  }
  template <typename P> P Load() const {
    P result;
    std::memcpy(&result, FCode, sizeof(P));
    return result;
  }

  template <class C, typename M> static R CallMember(const TDelegate &ASelf, Args... AArgs) {
    return (static_cast<C *>(ASelf.FTarget)->*ASelf.template Load<M>())(
        std::forward<Args>(AArgs)...);
  }
  template <class C, typename M> static R CallConstMember(const TDelegate &ASelf, Args... AArgs) {
    return (static_cast<const C *>(ASelf.FTarget)->*ASelf.template Load<M>())(
        std::forward<Args>(AArgs)...);
  }
  template <class C, auto AMethod> static R CallBound(const TDelegate &ASelf, Args... AArgs) {
    return (static_cast<C *>(ASelf.FTarget)->*AMethod)(std::forward<Args>(AArgs)...);
  }
  static R CallFunction(const TDelegate &ASelf, Args... AArgs) {
    return ASelf.template Load<R (*)(Args...)>()(std::forward<Args>(AArgs)...);
  }

  void *FTarget = nullptr;
  Thunk FThunk = nullptr;
  alignas(void *) unsigned char FCode[2 * sizeof(void *)] = {};
};

} // namespace velloran
