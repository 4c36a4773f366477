#pragma once
// The binding to the PayGo Web client library: loads its functions by name,
// initialises it in a work folder, runs one transaction at a time (start, add the
// parameters, execute in a loop answering the library's requests for data, read the
// transaction data back), confirms or undoes transactions, resolves the pending
// transaction the host reports and runs the library's idle processing when it asks.
// The operator's and customer's dialogue goes through the host's events. Every
// failure is an EKvTEFPayGoWeb with a Portuguese text.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "tef/KvTEFComum.h"
#include "tef/KvTEFDPayGoWebBiblioteca.h"
#include "tef/KvTEFDPayGoWebCodigos.h"

class QTimer;

class EKvTEFPayGoWeb : public EKvTEFErro {
public:
  using EKvTEFErro::EKvTEFErro;
};
// The transaction given to confirm or undo is not pending at the host (unknown,
// or settled already).
class EKvTEFPayGoWebNaoPendente : public EKvTEFPayGoWeb {
public:
  using EKvTEFPayGoWeb::EKvTEFPayGoWeb;
};

// A list of lines tag=value whose tags are decimal numbers.
class TKvTEFParametros : public QStringList {
public:
  using QStringList::QStringList;
  // The value after the first "=" of the line whose name is the tag; empty when none.
  QString ValorInfo(int Tag) const;
  void DefineValorInfo(int Tag, const QString& Valor);
};

enum TKvTEFPGWebAPIExibicaoQRCode { qreNaoSuportado, qreAuto, qreExibirNoPinPad, qreExibirNoCheckOut };
enum TKvTEFPGWebAPITerminalMensagem { tmOperador, tmCliente, tmTodas };
enum TKvTEFPGWebAPIOperacaoPinPad {
  ppGetCard, ppGetPIN, ppGetData, ppGoOnChip, ppFinishChip, ppConfirmData, ppGenericCMD, ppDataConfirmation,
  ppTestKey, ppRemoveCard, ppDisplay, ppGetUserData, ppWaitEvent, ppGetPINBlock, ppLerQRCode
};
QString NomeOperacaoPinPadPW(TKvTEFPGWebAPIOperacaoPinPad Operacao);
QString NomeTerminalMensagemPW(TKvTEFPGWebAPITerminalMensagem Terminal);

// The description of a typed item handed to the host.
struct TKvTEFPGWebAPIDefinicaoCampo {
  std::uint16_t Identificador = 0;
  QString Titulo, MascaraDeCaptura;
  std::uint8_t TiposEntradaPermitidos = 0;
  int TamanhoMinimo = 0, TamanhoMaximo = 0;
  std::uint32_t ValorMinimo = 0, ValorMaximo = 0;
  bool OcultarDadosDigitados = false;
  std::uint8_t ValidacaoDado = 0;
  bool AceitaNulo = false;
  QString ValorInicial;
  bool TeclasDeAtalho = false;
  QString MsgValidacao, MsgConfirmacao, MsgDadoMaior, MsgDadoMenor;
  std::uint8_t TipoEntradaCodigoBarras = 0;
  bool OmiteMsgAlerta = false;
};

using TKvTEFPGWebAPIObtemCampo = std::function<void(const TKvTEFPGWebAPIDefinicaoCampo& Definicao, QString& Resposta,
                                                    bool& Validado, bool& Cancelado)>;
using TKvTEFPGWebAPIExibeMenu =
    std::function<void(const QString& Titulo, const QStringList& Opcoes, int& ItemSelecionado, bool& Cancelado)>;
using TKvTEFPGWebAPIExibeMensagem =
    std::function<void(const QString& Mensagem, TKvTEFPGWebAPITerminalMensagem Terminal, int MilissegundosExibicao)>;
using TKvTEFPGWebAPIAguardaPinPad = std::function<void(TKvTEFPGWebAPIOperacaoPinPad Operacao, bool& Cancelar)>;
using TKvTEFPGWebAPITransacaoPendenteHost =
    std::function<void(std::uint32_t& Status, const QString& ReqNum, const QString& LocRef, const QString& ExtRef,
                       const QString& VirtMerch, const QString& AuthSyst)>;

// The month/year check of a typed expiry: four digits, month 01 to 12, any year.
bool ValidaMesAnoPW(const QString& Digitos);
// The modulo-10 check digit of the digits.
int DigitoModulo10PW(const QString& Digitos);

class TKvTEFPGWebAPI {
public:
  static constexpr const char* VersaoMinima = "0004.0000.0082.0003";
  static constexpr const char* NomePadraoBiblioteca = "PGWebLib.so";

  TKvTEFPGWebAPI();
  ~TKvTEFPGWebAPI();
  TKvTEFPGWebAPI(const TKvTEFPGWebAPI&) = delete;
  TKvTEFPGWebAPI& operator=(const TKvTEFPGWebAPI&) = delete;

  // Settings.
  QString CNPJEstabelecimento() const { return cnpj_; }
  void DefineCNPJEstabelecimento(const QString& v);
  QString PontoCaptura() const { return pontoCaptura_; }
  void DefinePontoCaptura(const QString& v);
  int PortaPinPad = 0;
  QString NomeAplicacao() const { return nomeAplicacao_; }
  void DefineNomeAplicacao(const QString& v);
  QString VersaoAplicacao() const { return versaoAplicacao_; }
  void DefineVersaoAplicacao(const QString& v);
  QString SoftwareHouse() const { return softwareHouse_; }
  void DefineSoftwareHouse(const QString& v);
  bool SuportaSaque = false;
  bool SuportaDesconto = false;
  bool SuportaViasDiferenciadas = true;
  bool ImprimirViaClienteReduzida = false;
  bool UtilizaSaldoTotalVoucher = false;
  TKvTEFPGWebAPIExibicaoQRCode ExibicaoQRCode = qreAuto;
  bool ConfirmarTransacoesPendentes = true;
  bool PerguntarCartaoDigitadoAposCancelarLeitura = false;
  QString DiretorioTrabalho;
  // The library's folder and file name (the file name defaults to PGWebLib.so; an
  // empty folder leaves the system's library search to find it).
  QString PathDLL;
  QString ArquivoDLL = QString::fromLatin1(NomePadraoBiblioteca);
  TKvTEFParametros ParametrosAdicionais;

  // Events.
  std::function<void(const QString& Linha, bool& Tratado)> OnGravarLog;
  TKvTEFPGWebAPIObtemCampo OnObtemCampo;
  TKvTEFPGWebAPIExibeMenu OnExibeMenu;
  TKvTEFPGWebAPIExibeMensagem OnExibeMensagem;
  TKvTEFPGWebAPIAguardaPinPad OnAguardaPinPad;
  std::function<void(const QString& Dados)> OnExibeQRCode;
  TKvTEFPGWebAPITransacaoPendenteHost OnTransacaoPendenteHost;
  // The pause of a "nothing yet" answer and the clock of the idle schedule; tests
  // drive them.
  std::function<void(int Milissegundos)> Dorme;
  std::function<QDateTime()> Relogio;

  // State.
  bool Inicializada() const { return inicializada_; }
  void DefineInicializada(bool v);
  bool EmTransacao() const { return emTransacao_; }
  bool FuncoesCarregadas() const { return funcoesCarregadas_; }
  bool PinPadUsado() const { return pinPadUsado_; }
  QString QRCodeExibido() const { return qrCodeExibido_; }
  const TKvTEFParametros& DadosDaTransacao() const { return dadosDaTransacao_; }
  QDateTime ProximoProcessamentoOcioso() const { return proximoOcioso_; }
  QTimer& TimerOcioso() { return *timerOcioso_; }
  // The idle timer's tick (the timer calls it; tests call it in its place).
  void TickOcioso();

  void Inicializar();
  void DesInicializar();
  void IniciarTransacao(std::uint8_t Operacao, const TKvTEFParametros& Parametros = {});
  void AdicionarParametro(std::uint16_t Tag, const QString& Valor);
  bool ExecutarTransacao();
  QString ObterInfo(std::uint16_t Tag);
  void ObterDadosDaTransacao();
  void ConfirmarTransacao(std::uint32_t Status, const QString& ReqNum, const QString& LocRef, const QString& ExtRef,
                          const QString& VirtMerch, const QString& AuthSyst);
  void EstornarTransacaoEmAndamento();
  void TratarTransacaoPendente();
  std::int16_t AbortarOperacaoPinPad();
  void ExibirMensagemPinPad(const QString& Mensagem);
  void ObterDadoPinPad(std::uint16_t Prompt, std::uint8_t Minimo, std::uint8_t Maximo, std::int16_t TimeOutSegundos,
                       QString& Resposta);
  QString ObterVersaoBiblioteca();
  QString NomeBiblioteca() const;
  void ProcessarTempoOcioso(const QString& Momento = {});
  // The capability number sent as PWINFO_AUTCAP.
  int Capacidades() const;
  bool TemFuncao(const char* Nome) const;

  // The data capture (the records of PWRET_MOREDATA).
  std::int16_t ObterDados(const PW_GetData* Registros, int Quantidade);
  bool ResponderAutomaticamente(const PW_GetData& Registro);
  std::int16_t ObterDadoMenu(const PW_GetData& Registro);
  std::int16_t ObterDadoDigitado(const PW_GetData& Registro);
  std::int16_t ObterCodigoBarras(const PW_GetData& Registro);
  std::int16_t ObterDadoCartao(const PW_GetData& Registro);
  std::int16_t ObterCartaoDigitado(const PW_GetData& Registro);
  bool ObterCampo(const PW_GetData& Registro, QString& Resposta);
  QString ValidarResposta(QString& Resposta, const TKvTEFPGWebAPIDefinicaoCampo& Definicao);
  std::int16_t RealizarOperacaoPinPad(const PW_GetData& Registro, TKvTEFPGWebAPIOperacaoPinPad Operacao);
  std::int16_t AguardarEventoPinPad(TKvTEFPGWebAPIOperacaoPinPad Operacao);
  void ExibirMensagem(const QString& Texto, TKvTEFPGWebAPITerminalMensagem Terminal, int Milissegundos);
  void ExibirQRCode(const QString& Texto);
  void AguardarPinPad(TKvTEFPGWebAPIOperacaoPinPad Operacao, bool& Cancelar);

  // Raises EKvTEFPayGoWeb (after logging it); an empty or blank text raises nothing.
  void Erro(const QString& Mensagem);
  void GravarLog(const QString& Linha, bool Traduzir = false);

private:
  struct Funcoes;
  std::unique_ptr<Funcoes> f_;
  void* biblioteca_ = nullptr;
  bool inicializada_ = false, emTransacao_ = false, funcoesCarregadas_ = false, pinPadUsado_ = false;
  QString cnpj_, pontoCaptura_, nomeAplicacao_, versaoAplicacao_, softwareHouse_;
  QString qrCodeExibido_;
  TKvTEFParametros dadosDaTransacao_;
  QDateTime proximoOcioso_;
  std::unique_ptr<QTimer> timerOcioso_;
  // Tags whose typed values are kept out of the log (card data, hidden captures).
  QList<std::uint16_t> tagsOcultas_;

  QDateTime agora() const { return Relogio ? Relogio() : QDateTime::currentDateTime(); }
  void dorme(int ms) { if (Dorme) Dorme(ms); }
  void carregarFuncoes();
  void descarregarFuncoes();
  void adicionarDadosObrigatorios();
  void adicionarLinhas(const QStringList& Linhas);
  void sairDaTransacao();
  void chamadaOciosa();
  QString valorParaLog(std::uint16_t Tag, const QString& Valor) const;
  TKvTEFPGWebAPIDefinicaoCampo definicaoCampo(const PW_GetData& Registro) const;
  void registraDados(const PW_GetData& Registro);
  QString resultadoMsg();
};
