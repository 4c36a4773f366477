#pragma once
// The Cappta card network. Its gateway library is a Windows component; this client
// only binds the library's nine entry points when it is initialised and releases
// the library when it is deinitialised. Every request takes the base exchange-file
// path, whose file names are empty here, so a request fails. On Linux no build of
// the library is known: initialising fails naming the first entry point, and the
// network stays unusable.
#include <QLibrary>
#include <array>

#include "tef/KvTEFDClass.h"

class TKvTEFDCappta : public TKvTEFDClass {
public:
  static QString BibliotecaPadrao() { return QStringLiteral("Cappta.Gp.Api.Com.so"); }
  // The nine entry points, in the order they are bound.
  static const std::array<const char*, 9>& NomesFuncoes();

  explicit TKvTEFDCappta(TKvTEFD* Dono);
  ~TKvTEFDCappta() override;

  // The library file: a bare name uses the system's library search.
  QString NomeBiblioteca = BibliotecaPadrao();

  // The entry point of that position (nullptr while unbound).
  void* Funcao(int Indice) const { return funcoes_.at(size_t(Indice)); }

  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void VerificarAtivo() override {}

private:
  std::array<void*, 9> funcoes_{};
  QLibrary biblioteca_;
  void CarregarFuncoesCappta();
  void LiberarBibliotecaCappta();
};
