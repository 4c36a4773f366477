#pragma once
// The Banese card network: one-line requests and responses in fixed folders. A sale
// or a cancellation is confirmed to the gateway as soon as its good response is
// kept; the administrative operations (reprint, cancellation, closing) print their
// receipt at once.
#include <functional>

#include "tef/KvTEFDClass.h"

class TKvTEFDRespBanese : public TKvTEFDResp {
public:
  // The gateway gives its verdict before this answer is read and nothing can undo
  // it: a field that is no number does not make the transaction unapproved; the
  // payment is registered and the field named (see RegistraPagamentoSemConfirmacao).
  bool TransacaoAprovada() const override { return true; }
  void LerConteudo() override;
  void LerCampoExtra(const TKvTEFLinha& Linha) override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

class TKvTEFDBanese : public TKvTEFDClass {
public:
  TKvTEFDBanese(TKvTEFD* Dono, const QString& Raiz);
  QString ArqRespBkp, ArqRespMovBkp;
  // The administrative operation: 1 reprint, 2 cancellation, 3 closing.
  std::function<void(int& ItemSelecionado)> OnObtemInformacao;

  bool TransacaoBanese(const QString& Operacao, const QString& Documento, Currency Valor);
  bool EnviarRequisicaoBanese(int Tipo, Currency Valor);
  bool AguardarRespostaBanese(int Tipo);
  // Receipt lines (Modo 1 or 2) or response lines (Modo 0) from a response's lines.
  static void FormatarRespostaBanese(const QString& Hora, QStringList& Linhas, int Modo);
  void ImprimirComprovanteBanese(const QStringList& Linhas);
  // The request line of a sale of this amount.
  static QString LinhaVenda(Currency Valor);

  bool ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) override;
  void AtivarGP() override;
  void VerificarAtivo() override {}
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CHQ(Currency, const QString&, const QString& = {}, const QString& = {}, QChar = QLatin1Char(' '),
           const QString& = {}, const QDate& = {}, const QString& = {}, const QString& = {}, const QString& = {},
           const QString& = {}, const QString& = {}, const QString& = {}, const QString& = {},
           const QString& = {}) override {
    return false;
  }
  void NCN(const QString&, const QString&, const QString&, Currency = {}, const QString& = {}) override {}
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString& Doc = {}) override;
  bool CNC(const QString&, const QString&, const QDateTime&, Currency, const QString& = {}) override { return true; }
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;
};
