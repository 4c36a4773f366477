#pragma once
// Owning list of the message models with the "new item appended and returned" operation.
#include "platform/KvObjectList.h"

template <typename T>
class TDFeColecao : public TKvObjectList<T> {
public:
  T* New() {
    this->Add(new T);
    return this->Last();
  }
};
