#pragma once
// Components that want to hear when UtilityExtensions::DestroyChildren cleared their object or one of its
// descendants implement this (the call goes to the object and its ancestors).
class IChildrenDestroyedReceiver {
public:
    virtual ~IChildrenDestroyedReceiver() = default;
    virtual void OnChildrenDestroyed() = 0;
};
