#pragma once
// The D-TEF card network, reached through its card library. Each operation is one
// library call: the library runs its own screens and talks to its host, writes the
// transaction's receipt as a text file into the receipt folder and keeps a log of
// the last transaction, which this client turns into response lines. Administrative
// operations print their receipt at once and are confirmed at once; card and
// cheque payments become pending responses of the sale, confirmed later through
// the library's confirmation functions.
//
// The library is loaded by its configured file name (a site whose network supplies
// a Linux build names it in the TEF settings) and its functions resolved by name.
#include <QLibrary>
#include <functional>

#include "tef/KvTEFDClass.h"

class TKvTEFDRespCliDTEF : public TKvTEFDResp {
public:
  bool TransacaoAprovada() const override { return !Recusada(); }
  void LerConteudo() override;
  void LerCampoExtra(const TKvTEFLinha& Linha) override;
  std::unique_ptr<TKvTEFDResp> Copia() const override;
};

class TKvTEFDCliDTEF : public TKvTEFDClass {
public:
  // The library's default file name.
  static QString BibliotecaPadrao() { return QStringLiteral("DPOSDRV.so"); }

  TKvTEFDCliDTEF(TKvTEFD* Dono, const QString& Raiz);
  ~TKvTEFDCliDTEF() override;

  // The library file: a bare name uses the system's library search.
  QString NomeBiblioteca = BibliotecaPadrao();
  QString NumeroTerminal;
  // The administrative menu.
  std::function<void(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado, bool& VoltarMenu)>
      OnExibeMenu;
  // The modality of a card payment or of a confirmation.
  std::function<void(int& ItemSelecionado)> OnObtemInformacao;

  // The folder the library writes its receipts in; file names are appended to it.
  QString PastaComprovantes() const { return ArqResp; }
  // Trimmed; a folder without a closing separator gets one.
  void DefinePastaComprovantes(const QString& Pasta);

  int IniciaFuncaoDPOS(int Modalidade, const QString& Operacao, Currency Valor, const QString& Documento);
  void MontarRespostaDPOS(const QString& Controle, QStringList& Linhas);
  void ImprimirComprovanteDPOS(const QStringList& Linhas);
  void FinalizaTransacaoDPOS(const QString& Rede, bool Confirma, const QString& NSU, const QString& Documento);

  // The amount as the library takes it: digits only, twelve of them.
  static QString Valor12(Currency Valor);
  // The document as the library takes it: six digits.
  static QString Cupom6(const QString& Documento);

  bool ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) override;
  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void VerificarAtivo() override {}
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {},
           const QString& CMC7 = {}, QChar TipoPessoa = QLatin1Char(' '), const QString& DocumentoPessoa = {},
           const QDate& DataCheque = {}, const QString& Banco = {}, const QString& Agencia = {},
           const QString& AgenciaDigito = {}, const QString& Conta = {}, const QString& ContaDigito = {},
           const QString& NumeroCheque = {}, const QString& ChequeDigito = {}, const QString& Compensacao = {}) override;
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = {},
           const QString& DocumentoVinculado = {}) override;
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
           const QString& DocumentoVinculado = {}) override;
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
           const QString& CodigoAutorizacao = {}) override;
  // A confirmed transaction left by a crash is cancelled through the library too.
  bool CNCAtual() override;
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;

private:
  struct Funcoes;
  std::unique_ptr<Funcoes> f_;
  QLibrary biblioteca_;
  void carregaFuncoes();
  QString logUltimaTransacao(bool Estendido);
};
