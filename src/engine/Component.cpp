/*
 * Forwards a component's requests to its object and scene, and names its class for the log.
 * object_ is null during construction, so calls that use it must wait until the component is
 * attached.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"

namespace eng {

Scene& Component::GetScene() const { return object_->GetScene(); }
Engine& Component::GetEngine() const { return object_->GetScene().GetEngine(); }

void Component::StartRoutine(Routine routine, std::string where)
{
    if (where.empty()) where = TypeName() + " routine";
    object_->StartRoutine(std::move(routine), std::move(where));
}

void Component::Invoke(std::function<void()> fn, double delay, std::string where)
{
    if (where.empty()) where = TypeName() + " delayed call";
    object_->Invoke(std::move(fn), delay, std::move(where));
}

std::string Component::TypeName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free; if it fails, the mangled name is returned
    // instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace eng
