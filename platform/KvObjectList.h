#pragma once
// The owned object list of the fiscal document models: a list of objects that frees
// an item when it is removed, when the list is cleared and when the list itself is
// destroyed. The model's collections derive from it and add their own New/Add.
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

// Raised on an index outside the list (the message names the index).
class EKvListError : public std::out_of_range {
public:
  explicit EKvListError(int indice)
      : std::out_of_range(QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice).toStdString()),
        indice_(indice) {}
  int indice() const { return indice_; }

private:
  int indice_;
};

template <typename T>
class TKvObjectList {
public:
  TKvObjectList() = default;
  TKvObjectList(const TKvObjectList&) = delete;
  TKvObjectList& operator=(const TKvObjectList&) = delete;
  virtual ~TKvObjectList() = default;

  int Count() const { return static_cast<int>(itens_.size()); }
  bool isEmpty() const { return itens_.empty(); }

  // Takes ownership of the object and appends it; returns its index.
  int Add(T* objeto) {
    itens_.emplace_back(objeto);
    return Count() - 1;
  }
  // Takes ownership of the object and places it at the index (0..Count()).
  void Insert(int indice, T* objeto) {
    if (indice < 0 || indice > Count()) throw EKvListError(indice);
    itens_.emplace(itens_.begin() + indice, objeto);
  }
  // The item at a 0-based index; an index outside the list raises EKvListError.
  T* Items(int indice) const {
    verifica(indice);
    return itens_[static_cast<size_t>(indice)].get();
  }
  T* operator[](int indice) const { return Items(indice); }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }

  int IndexOf(const T* objeto) const {
    for (size_t i = 0; i < itens_.size(); ++i)
      if (itens_[i].get() == objeto) return static_cast<int>(i);
    return -1;
  }
  // Frees the item at the index and removes it.
  void Delete(int indice) {
    verifica(indice);
    itens_.erase(itens_.begin() + indice);
  }
  // Frees the object and removes it; returns its former index or -1 when absent.
  int Remove(const T* objeto) {
    const int i = IndexOf(objeto);
    if (i >= 0) Delete(i);
    return i;
  }
  // Removes the object from the list without freeing it; the caller owns it.
  T* Extract(const T* objeto) {
    const int i = IndexOf(objeto);
    if (i < 0) return nullptr;
    T* p = itens_[static_cast<size_t>(i)].release();
    itens_.erase(itens_.begin() + i);
    return p;
  }
  // Frees every item.
  void Clear() { itens_.clear(); }

  // Range-for over the items (as plain pointers).
  class const_iterator {
  public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit const_iterator(Base b) : b_(b) {}
    T* operator*() const { return b_->get(); }
    const_iterator& operator++() {
      ++b_;
      return *this;
    }
    bool operator!=(const const_iterator& o) const { return b_ != o.b_; }
    bool operator==(const const_iterator& o) const { return b_ == o.b_; }

  private:
    Base b_;
  };
  const_iterator begin() const { return const_iterator(itens_.begin()); }
  const_iterator end() const { return const_iterator(itens_.end()); }

protected:
  void verifica(int indice) const {
    if (indice < 0 || indice >= Count()) throw EKvListError(indice);
  }

private:
  std::vector<std::unique_ptr<T>> itens_;
};
