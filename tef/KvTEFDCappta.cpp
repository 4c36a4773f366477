/*
 * Binds the gateway library's entry points at initialisation and releases them at
 * deinitialisation. Inicializar loads them before it looks at pending transactions, so a missing
 * library throws while those are still untouched.
 */
#include "tef/KvTEFDCappta.h"

const std::array<const char*, 9>& TKvTEFDCappta::NomesFuncoes() {
  static const std::array<const char*, 9> nomes{"AutenticarPdv",      "CancelarPagamento",  "ConfirmarPagamentos",
                                                "DesfazerPagamentos", "EnviarParametro",    "IniciarMultiCartoes",
                                                "PagamentoDebito",    "ReimprimirCupom",    "ReimprimirUltimoCupom"};
  return nomes;
}

TKvTEFDCappta::TKvTEFDCappta(TKvTEFD* Dono) : TKvTEFDClass(Dono, gpCappta, QStringLiteral("Cappta")) {
  ArqTemp.clear();
  ArqReq.clear();
  ArqSTS.clear();
  ArqResp.clear();
  GPExeName.clear();
}

TKvTEFDCappta::~TKvTEFDCappta() = default;

void TKvTEFDCappta::CarregarFuncoesCappta() {
  if (!biblioteca_.isLoaded()) biblioteca_.setFileName(NomeBiblioteca.trimmed());
  // Positions already bound are skipped, so a new attempt after a failure goes on from the entry
  // point that was missing.
  for (size_t i = 0; i < funcoes_.size(); ++i) {
    if (funcoes_[i]) continue;
    funcoes_[i] = reinterpret_cast<void*>(biblioteca_.resolve(NomesFuncoes()[i]));
    if (!funcoes_[i]) {
      RegistrarLog(Name + QStringLiteral(" ") + biblioteca_.errorString());
      throw EKvTEFDErro(QStringLiteral("Erro ao carregar a função:") + QLatin1String(NomesFuncoes()[i]) +
                        QStringLiteral(" de: ") + NomeBiblioteca.trimmed());
    }
  }
}

void TKvTEFDCappta::LiberarBibliotecaCappta() {
  // The pointers are cleared before the unload because they would point into code no longer
  // mapped, and CarregarFuncoesCappta would take them as bound.
  funcoes_.fill(nullptr);
  if (biblioteca_.isLoaded()) biblioteca_.unload();
}

void TKvTEFDCappta::Inicializar() {
  if (Inicializado()) return;
  CarregarFuncoesCappta();
  RegistrarLog(Name + QStringLiteral(" Inicializado Cappta"));
  TratarTransacoesPendentes(true);
  defineInicializado(true);
}

void TKvTEFDCappta::DesInicializar() {
  LiberarBibliotecaCappta();
  TKvTEFDClass::DesInicializar();
}

void TKvTEFDCappta::AtivarGP() { throw EKvTEFDErro(QStringLiteral("Cappta não pode ser ativado localmente")); }
