#pragma once
// Designer wiring of methods that return a value: the call is made and the result dropped, as a wired
// event would.
#include <string>
#include <utility>

#include "engine/core/Reflect.h"

namespace uikit {

template <class C, class R, class A>
void WireMethod(engine::Reflector& r, std::string name, R (C::*fn)(A)) {
    r.Method(engine::MethodInfo{std::move(name), engine::MethodArgIndex<A>(),
                                [fn](engine::Object& o, const engine::MethodArg& a) {
                                    (void)(static_cast<C&>(o).*fn)(engine::MethodArgAs<A>(a));
                                }});
}

}  // namespace uikit
