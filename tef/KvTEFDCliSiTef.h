#pragma once
// The SiTef network client. It writes no exchange files: every operation starts a
// function of the SiTef client library and runs its dialogue, in which the library
// asks the program to show messages, menus and questions, to capture fields, and
// reports data fields one by one. Each reported field, and each field the operator
// typed, becomes a line of the response (field number = the library's field type);
// from there the response follows the common road: an approved payment becomes a
// pending response of the sale, an administrative operation prints its receipt,
// and the confirmation or undoing is sent to the library with the fiscal document.
//
// The host answers menus and captures through the two events below (the TEF window
// sets them); questions and messages go through the component's own events.
#include <optional>

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "tef/KvTEFDCliSiTefAPI.h"
#include "tef/KvTEFDClass.h"

// The kind of field the host is asked to capture.
enum class TKvTEFDCliSiTefOperacaoCampo { tcString, tcDouble, tcCMC7, tcBarCode, tcStringMask };

class TKvTEFDCliSiTef : public TKvTEFDClass {
public:
  explicit TKvTEFDCliSiTef(TKvTEFD* Dono);
  ~TKvTEFDCliSiTef() override;

  // Configuration of the library.
  QString EnderecoIP, CodigoLoja, NumeroTerminal, CNPJEstabelecimento, CNPJSoftwareHouse;
  QString Operador;
  int PortaPinPad = 0;               // 0: not given
  QStringList ParametrosAdicionais;  // name=value lines
  QString Restricoes;
  int OperacaoATV = 111, OperacaoADM = 110, OperacaoCRT = 0, OperacaoCHQ = 1, OperacaoCNC = 200, OperacaoPRE = 115,
      OperacaoReImpressao = 112;
  bool ExibirErroRetorno = false;
  bool UsaUTF8 = false;  // kept; the library's texts are taken byte for byte

  // The fiscal document and its moment; read while not set, the current time
  // ("hhmmss") and the current date and time.
  QString DocumentoFiscal() const;
  void DefineDocumentoFiscal(const QString& v) { documentoFiscal_ = v; }
  QDateTime DataHoraFiscal() const;
  void DefineDataHoraFiscal(const QDateTime& v) { dataHoraFiscal_ = v; }

  // A menu: the options are "code:text"; the host sets ItemSelecionado to the
  // chosen position (0 first; anything else cancels) or VoltarMenu to go back.
  std::function<void(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado, bool& VoltarMenu)>
      OnExibeMenu;
  // A capture: Resposta arrives pre-filled; the host sets Digitado false to cancel,
  // VoltarMenu to go back to the previous menu.
  std::function<void(const QString& Titulo, int TamanhoMinimo, int TamanhoMaximo, int TipoCampo,
                     TKvTEFDCliSiTefOperacaoCampo Operacao, QString& Resposta, bool& Digitado, bool& VoltarMenu)>
      OnObtemCampo;

  TKvTEFCliSiTefAPI& API() { return api_; }
  // The library's folder and file name (settings of the site).
  QString PastaBiblioteca() const { return api_.PastaBiblioteca; }
  void DefinePastaBiblioteca(const QString& v) { api_.PastaBiblioteca = v; }
  QString NomeBiblioteca() const { return api_.NomeBiblioteca; }
  void DefineNomeBiblioteca(const QString& v) { api_.NomeBiblioteca = v; }

  // State of the last function.
  bool RequisicaoIniciada = false;
  bool TransacaoSemConfirmacao = false;
  bool ReimpressaoSolicitada = false;
  QStringList CamposAdicionais;  // answers offered by field number ("146=12,34")
  QString DocumentosFinalizados;
  QString ArqBackupDialogo;
  QString ChaveAcessoPinPad, IdentificadorPinPad;

  // Replaced operations of the base client.
  QString CopiarResposta() override;
  void ProcessarResposta() override;
  bool ProcessarRespostaPagamento(const QString& IndiceECF, Currency Valor) override;
  void VerificarRequisicaoIniciada() override;
  void Inicializar() override;
  void DesInicializar() override;
  void AtivarGP() override;
  void VerificarAtivo() override;
  void ATV() override;
  bool ADM() override;
  bool CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  bool CDP(const QString& EntidadeCliente, QString& Resposta) override;
  // The cheque with its data (Compensacao: the clearing-house code).
  bool CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado = {},
           const QString& CMC7 = {}, QChar TipoPessoa = QLatin1Char(' '), const QString& DocumentoPessoa = {},
           const QDate& DataCheque = {}, const QString& Banco = {}, const QString& Agencia = {},
           const QString& AgenciaDigito = {}, const QString& Conta = {}, const QString& ContaDigito = {},
           const QString& NumeroCheque = {}, const QString& ChequeDigito = {}, const QString& Compensacao = {}) override;
  void NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency Valor = {},
           const QString& DocumentoVinculado = {}) override;
  void CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao,
           const QString& DocumentoVinculado = {}) override;
  bool CNCAtual() override;
  bool CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
           const QString& CodigoAutorizacao = {}) override;
  bool PRE(Currency Valor, const QString& DocumentoVinculado = {}, int Moeda = 0) override;
  void ExibirMensagemPinPad(const QString& Mensagem) override;
  std::unique_ptr<TKvTEFDResp> CriarResposta() const override;

  // Own operations.
  int IniciarFuncaoSiTef(int Modalidade, const QString& Operacao, QString Restricoes, QString Documento,
                         Currency Valor);
  int ContinuarRequisicao();
  void GravarCampo(int TipoCampo, const QString& Valor);
  void TratarErroSiTef(int Resultado);
  void FinalizaTransacaoSiTefInterativo(bool Confirma, const QString& Documento, const QString& ParamAdic);
  bool UsaTratamentoCielo() const;
  // The configuration text handed to the library (built by Inicializar).
  QString ParametrosConfiguracao();

  // Amounts as the library takes them: "1.234,56".
  static QString FormataValor(Currency Valor);
  // An amount the operator typed, read as the shop writes it ("1.234,5" and
  // "1.234" are over a thousand); 0 when it is none.
  static Currency LeValorDigitado(const QString& Texto);
  // The same, none when the text is no amount ("," alone, a blank, letters).
  static std::optional<Currency> ValorDigitado(const QString& Texto);
  // The cheque's answer of field 517.
  static QString CampoCheque517(const QString& CMC7, const QString& Compensacao, const QString& Banco,
                                const QString& Agencia, const QString& AgenciaDigito, const QString& Conta,
                                const QString& ContaDigito, const QString& NumeroCheque, const QString& ChequeDigito);

private:
  TKvTEFCliSiTefAPI api_;
  QString documentoFiscal_;
  QDateTime dataHoraFiscal_;
  // Field numbers the operator typed in this dialogue: their values stay out of the log.
  QSet<int> camposDigitados_;
  // Runs a function to its end: true when the library's result is 0.
  bool executaFuncaoCliSiTef(int Modalidade, const QString& Operacao, const QString& Restricoes,
                             const QString& Documento, Currency Valor);
  QString conteudoParaLog() const;
};

// Applies the SiTef settings of the TEF settings file: [CliSiTef] PastaBiblioteca
// (the library's folder) and NomeBiblioteca (its file name).
void AplicaConfiguracaoCliSiTef(TKvTEFD& Tef, const QString& ArquivoIni);
