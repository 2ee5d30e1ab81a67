// The framework's side of the plug-in interface: object handles with counted
// references, the exception a plug-in call leaves pending, and the services
// table handed to plug-in libraries (PDFrameworkServices).
#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "platform/framework/Object.h"
#include "platform/framework/PluginInterface.h"

namespace PluginServices {

const PDPluginServices* Table();

// A handle names one live object; each handle holds counted references to it.
// Retain adds one (nullptr for nil), Release drops one, Adopt takes one over
// and hands back the object, Resolve looks without counting.
PDObject Retain(const ObjectRef& object);
void Release(PDObject handle);
ObjectRef Adopt(PDObject handle);
ObjectRef Resolve(PDObject handle);
// References held through handles (0 when the object has none).
int ReferenceCount(PDObject handle);

// The exception left pending on this thread by a plug-in call, if any.
void ClearPendingException();
bool ExceptionPending();
void SetPendingException(std::exception_ptr e);
// Throws the pending exception (and clears it); nothing when there is none.
void RethrowPendingException();

// Exception kinds (PDExceptionKind) of the framework's exception types.
int32_t ExceptionKindOf(const std::exception& e);
[[noreturn]] void ThrowException(int32_t kind, const std::string& message);

// The framework version plug-ins are told; tests may pretend an older one
// (0 restores the real one).
double FrameworkVersion();
void SetFrameworkVersionForTesting(double version);

} // namespace PluginServices
