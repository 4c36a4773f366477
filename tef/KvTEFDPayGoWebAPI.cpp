/*
 * Drives a card payment library that is opened at run time, and turns its requests for data into
 * calls to handlers set by the host program. Inicializar loads the functions and starts the
 * library; IniciarTransacao opens a transaction and sends its parameters; ExecutarTransacao then
 * repeats PW_iExecTransac, passing each batch of requested fields to ObterDados until the library
 * stops asking. Answers go back through AdicionarParametro and results come out through ObterInfo.
 * When execution ends, the results are copied into dadosDaTransacao_, which stays readable after
 * emTransacao_ is cleared. Failures are raised by Erro as exceptions, and tagsOcultas_ decides
 * which values are masked in the log.
 */
#include "tef/KvTEFDPayGoWebAPI.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <dlfcn.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/KvValidador.h"

namespace {

// The library's functions in the order they are resolved; the last column says
// whether loading fails without it.
struct FuncaoPW {
  // The exact symbol name given to dlsym; it is also what TemFuncao compares and what the log
  // shows.
  const char* Nome;
  bool Requerida;
};
// Each value is an index into both funcoesPW and Funcoes::p, so a new function must be inserted at
// the same position here and in the table. QuantidadeFuncoesPW stays last because it sizes both
// arrays.
enum IndiceFuncaoPW {
  fPW_iInit, fPW_iGetResult, fPW_iNewTransac, fPW_iAddParam, fPW_iExecTransac, fPW_iConfirmation, fPW_iIdleProc,
  fPW_iGetOperations, fPW_iPPEventLoop, fPW_iPPAbort, fPW_iPPGetCard, fPW_iPPGetPIN, fPW_iPPGetData,
  fPW_iPPGoOnChip, fPW_iPPFinishChip, fPW_iPPConfirmData, fPW_iPPGenericCMD, fPW_iPPDisplay, fPW_iPPGetUserData,
  fPW_iPPWaitEvent, fPW_iPPRemoveCard, fPW_iPPGetPINBlock, fPW_iTransactionInquiry, fPW_iPPDataConfirmation,
  fPW_iPPTestKey, fPW_iWaitConfirmation, fPW_iGetOperationsEx, QuantidadeFuncoesPW
};
// A row marked false may stay null after loading, so its entry has to be tested before it is
// called, as RealizarOperacaoPinPad does. Rows marked true make carregarFuncoes throw when they
// are missing.
const FuncaoPW funcoesPW[QuantidadeFuncoesPW] = {
    {"PW_iInit", true},           {"PW_iGetResult", true},      {"PW_iNewTransac", true},
    {"PW_iAddParam", true},       {"PW_iExecTransac", true},    {"PW_iConfirmation", true},
    {"PW_iIdleProc", true},       {"PW_iGetOperations", true},  {"PW_iPPEventLoop", true},
    {"PW_iPPAbort", true},        {"PW_iPPGetCard", true},      {"PW_iPPGetPIN", true},
    {"PW_iPPGetData", true},      {"PW_iPPGoOnChip", true},     {"PW_iPPFinishChip", true},
    {"PW_iPPConfirmData", true},  {"PW_iPPGenericCMD", true},   {"PW_iPPDisplay", true},
    {"PW_iPPGetUserData", true},  {"PW_iPPWaitEvent", true},    {"PW_iPPRemoveCard", true},
    {"PW_iPPGetPINBlock", false}, {"PW_iTransactionInquiry", true}, {"PW_iPPDataConfirmation", false},
    {"PW_iPPTestKey", false},     {"PW_iWaitConfirmation", false},  {"PW_iGetOperationsEx", false},
};

// Indexed directly by TKvTEFPGWebAPIOperacaoPinPad with no bounds check, so the order must follow
// that enum and a new operation needs its name here.
const char* const nomesOperacaoPinPadPW[] = {
    "ppGetCard",  "ppGetPIN",    "ppGetData",     "ppGoOnChip",    "ppFinishChip",   "ppConfirmData",
    "ppGenericCMD", "ppDataConfirmation", "ppTestKey", "ppRemoveCard", "ppDisplay", "ppGetUserData",
    "ppWaitEvent", "ppGetPINBlock", "ppLerQRCode"};
// Indexed by TKvTEFPGWebAPITerminalMensagem, so it must keep that enum's order.
const char* const nomesTerminalPW[] = {"tmOperador", "tmCliente", "tmTodas"};

// The same fixed length whatever the value, so the log does not reveal how long the hidden text
// was.
const QString mascaraLogPW = QStringLiteral("********");

// Bytes to and from the library: one byte per character, both ways.
QByteArray bytesPW(const QString& t) { return t.toLatin1(); }
// The library's fields are fixed arrays that may be filled to the last byte with no terminator;
// strnlen stops at the first NUL or at n, whichever comes first.
QString textoCampoPW(const char* b, std::size_t n) { return QString::fromLatin1(b, int(strnlen(b, n))); }

// Trims every character up to the blank, as the library's texts may end in NULs.
QString aparaPW(const QString& t) {
  // The range i to j shrinks from both ends and the second loop stops at i, so a text made up of
  // blanks alone gives an empty string.
  int i = 0, j = int(t.size());
  while (i < j && t[i].unicode() <= 32) ++i;
  while (j > i && t[j - 1].unicode() <= 32) --j;
  return t.mid(i, j - i);
}

// Control characters as readable tags ("[LF]") for the log.
QString legivelPW(const QString& t) {
  // Other control characters show their code: a NUL becomes "[#0]" and an escape character
  // "[#27]".
  QString r;
  for (QChar c : t) {
    const ushort u = c.unicode();
    if (u == 10) r += QStringLiteral("[LF]");
    else if (u == 13) r += QStringLiteral("[CR]");
    else if (u == 9) r += QStringLiteral("[TAB]");
    else if (u < 32) r += QStringLiteral("[#%1]").arg(u);
    else r += c;
  }
  return r;
}

QString simNaoPW(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// Keeps ASCII digits only, so "12.345-6" gives "123456". Comparing the result with its input is
// also how this code tests for a text made of digits alone.
QString soDigitosPW(const QString& t) {
  QString r;
  for (QChar c : t)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

// "0004.0000.0082.0003" compared component by component; an empty version is lower.
int comparaVersaoPW(const QString& a, const QString& b) {
  // A version that could not be read is therefore refused by Inicializar instead of passing as
  // equal.
  if (a.trimmed().isEmpty()) return -1;
  const QStringList pa = a.trimmed().split(QLatin1Char('.')), pb = b.split(QLatin1Char('.'));
  for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
    const qlonglong x = pa.value(i).toLongLong(), y = pb.value(i).toLongLong();
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// ObterCampo uses this to mask card data even when the library did not flag the field as hidden.
bool tagDeCartaoPW(std::uint16_t tag) { return tag == PWINFO_CARDFULLPAN || tag == PWINFO_CARDEXPDATE; }

}  // namespace

QString NomeOperacaoPinPadPW(TKvTEFPGWebAPIOperacaoPinPad Operacao) {
  return QString::fromLatin1(nomesOperacaoPinPadPW[Operacao]);
}
QString NomeTerminalMensagemPW(TKvTEFPGWebAPITerminalMensagem Terminal) {
  return QString::fromLatin1(nomesTerminalPW[Terminal]);
}

// Looks for the first "tag=value" line whose whole key equals the tag's decimal text, so 1 does
// not match "11=x" and 7 does not match "07=x". The value is everything after the first "=", later
// ones included. A missing tag and an empty value both return an empty string.
QString TKvTEFParametros::ValorInfo(int Tag) const {
  const QString nome = QString::number(Tag);
  for (const QString& l : *this) {
    const int i = l.indexOf(QLatin1Char('='));
    if (i > 0 && l.left(i) == nome) return l.mid(i + 1);
  }
  return {};
}

// Replaces the first line that has this key, keeping its position, and appends only when there is
// none, so setting a tag twice does not add a second line.
void TKvTEFParametros::DefineValorInfo(int Tag, const QString& Valor) {
  const QString nome = QString::number(Tag);
  for (QString& l : *this) {
    const int i = l.indexOf(QLatin1Char('='));
    if (i > 0 && l.left(i) == nome) {
      l = nome + QLatin1Char('=') + Valor;
      return;
    }
  }
  append(nome + QLatin1Char('=') + Valor);
}

// Expects MMYY with separators already removed: "0527" passes, "1327" fails on the month and
// "05/27" fails on the length. Only the month's range is checked, so a date in the past is
// accepted.
bool ValidaMesAnoPW(const QString& Digitos) {
  if (Digitos.size() != 4 || soDigitosPW(Digitos) != Digitos) return false;
  const int mes = Digitos.left(2).toInt();
  return mes >= 1 && mes <= 12;
}

// Computes the check digit to be placed after Digitos, doubling each second digit from the right,
// starting with the last. For "18", the 8 doubles to 16 and becomes 7, plus 1 gives 8, so the
// digit is 2 and "182" is valid. The input must hold digits only, since digitValue() gives -1 for
// other characters.
int DigitoModulo10PW(const QString& Digitos) {
  int soma = 0;
  bool dobra = true;
  for (int i = int(Digitos.size()) - 1; i >= 0; --i) {
    int d = Digitos[i].digitValue();
    if (dobra) {
      d *= 2;
      // Subtracting 9 equals adding the two digits of a doubled value: 16 gives 7, as 1 + 6 does.
      if (d > 9) d -= 9;
    }
    soma += d;
    dobra = !dobra;
  }
  // The outer remainder turns 10 into 0 when the sum is already a multiple of ten, as with "123",
  // whose sum is 6 + 2 + 2 = 10.
  return (10 - soma % 10) % 10;
}

// Holds the resolved entry points as untyped pointers, null until loaded. The type given to f<T>()
// must match the signature of the function at that index, as the compiler cannot check the cast.
struct TKvTEFPGWebAPI::Funcoes {
  void* p[QuantidadeFuncoesPW] = {};
  template <class T>
  T f(IndiceFuncaoPW i) const { return reinterpret_cast<T>(p[i]); }
};

TKvTEFPGWebAPI::TKvTEFPGWebAPI() : f_(std::make_unique<Funcoes>()), timerOcioso_(std::make_unique<QTimer>()) {
  // A single-shot timer of the main thread: its tick runs there, never beside
  // another call into the library.
  timerOcioso_->setSingleShot(true);
  // Five minutes is only a starting value: the timer is not started here, and ProcessarTempoOcioso
  // sets a new interval before it starts it.
  timerOcioso_->setInterval(300000);
  QObject::connect(timerOcioso_.get(), &QTimer::timeout, [this] { TickOcioso(); });
  tagsOcultas_ = {PWINFO_CARDFULLPAN, PWINFO_CARDEXPDATE};
}

TKvTEFPGWebAPI::~TKvTEFPGWebAPI() {
  // Stopped before the library is closed, so no tick can reach an entry point that is gone.
  timerOcioso_->stop();
  descarregarFuncoes();
}

// ---------------------------------------------------------------- settings

void TKvTEFPGWebAPI::DefineCNPJEstabelecimento(const QString& v) {
  if (v == cnpj_) return;
  // Only digits are kept, so a formatted number is stored without its punctuation. Eleven digits
  // are checked as a CPF and other lengths as a CNPJ; a text with no digits skips the check and
  // clears the setting.
  const QString d = soDigitosPW(v);
  if (!d.isEmpty()) {
    const QString msg = ValidarDocumento(d.size() == 11 ? docCPF : docCNPJ, d);
    // Erro throws here, so an invalid document leaves the previous one in place.
    if (!msg.isEmpty()) Erro(QStringLiteral("SetCNPJEstabelecimento: ") + msg);
  }
  cnpj_ = d;
}

// Keeps the first eleven digits. ResponderAutomaticamente sends this when the library asks for
// PWINFO_POSID; left empty, the question goes to the user.
void TKvTEFPGWebAPI::DefinePontoCaptura(const QString& v) { pontoCaptura_ = soDigitosPW(v).left(11); }
void TKvTEFPGWebAPI::DefineNomeAplicacao(const QString& v) { nomeAplicacao_ = v.trimmed().left(128); }
void TKvTEFPGWebAPI::DefineVersaoAplicacao(const QString& v) { versaoAplicacao_ = v.trimmed().left(128); }
void TKvTEFPGWebAPI::DefineSoftwareHouse(const QString& v) { softwareHouse_ = v.trimmed().left(50); }

// Adds one distinct power of two per feature, so the sum can be read back bit by bit. The fixed
// part is 132; with SuportaSaque and SuportaDesconto alone it becomes 132 + 1 + 2 = 135. It is
// sent as PWINFO_AUTCAP at the start of each transaction, so a change of setting takes effect from
// the next one.
int TKvTEFPGWebAPI::Capacidades() const {
  int c = 4 + 128;
  if (SuportaSaque) c += 1;
  if (SuportaDesconto) c += 2;
  if (SuportaViasDiferenciadas) c += 8;
  if (ImprimirViaClienteReduzida) c += 16;
  if (UtilizaSaldoTotalVoucher) c += 32;
  if (ExibicaoQRCode != qreNaoSuportado) c += 256;
  return c;
}

QString TKvTEFPGWebAPI::NomeBiblioteca() const {
  const QString arquivo = ArquivoDLL.trimmed().isEmpty() ? QString::fromLatin1(NomePadraoBiblioteca) : ArquivoDLL.trimmed();
  QString pasta = PathDLL.trimmed();
  // With no folder the bare name goes to dlopen, which then searches the system's library paths;
  // with a folder, the slash in the result makes it open that exact path.
  if (pasta.isEmpty()) return arquivo;
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta + arquivo;
}

// ---------------------------------------------------------------- log and errors

void TKvTEFPGWebAPI::GravarLog(const QString& Linha, bool Traduzir) {
  // Without a handler nothing is logged, and the text is not translated either.
  if (!OnGravarLog) return;
  bool tratado = false;
  OnGravarLog(Traduzir ? legivelPW(Linha) : Linha, tratado);
}

// Logs and throws, except for a blank message, which returns normally. Callers that pass
// resultadoMsg() may therefore get control back, which is why a break or return follows such
// calls.
void TKvTEFPGWebAPI::Erro(const QString& Mensagem) {
  if (Mensagem.trimmed().isEmpty()) return;
  GravarLog(QStringLiteral("EKvTEFPayGoWeb: ") + Mensagem);
  throw EKvTEFPayGoWeb(Mensagem);
}

// An empty value is logged as empty, so the log still shows that nothing was sent or received for
// a hidden tag.
QString TKvTEFPGWebAPI::valorParaLog(std::uint16_t Tag, const QString& Valor) const {
  return tagsOcultas_.contains(Tag) && !Valor.isEmpty() ? mascaraLogPW : Valor;
}

// Goes through ObterInfo, so it can itself throw when the library reports that it has no
// transaction or is not initialized.
QString TKvTEFPGWebAPI::resultadoMsg() { return aparaPW(ObterInfo(PWINFO_RESULTMSG)); }

// ---------------------------------------------------------------- library

bool TKvTEFPGWebAPI::TemFuncao(const char* Nome) const {
  for (int i = 0; i < QuantidadeFuncoesPW; ++i)
    if (std::strcmp(funcoesPW[i].Nome, Nome) == 0) return f_->p[i] != nullptr;
  return false;
}

void TKvTEFPGWebAPI::carregarFuncoes() {
  // Most calls into the library go through this method first, so this flag keeps the repeated
  // calls cheap.
  if (funcoesCarregadas_) return;
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.LoadDLLFunctions"));
  const QString arquivo = NomeBiblioteca();
  for (int i = 0; i < QuantidadeFuncoesPW; ++i) {
    // Entries resolved by an earlier attempt that ended in an exception are kept, and the loop
    // goes on with those still missing.
    if (f_->p[i]) continue;
    GravarLog(QStringLiteral("   ") + QLatin1String(funcoesPW[i].Nome));
    // Opened on the first entry still missing. RTLD_NOW makes unresolved dependencies fail here
    // rather than in the middle of a payment, and RTLD_LOCAL keeps the library's symbols out of
    // later lookups. If opening fails, the error names PW_iInit, the first required row.
    if (!biblioteca_) biblioteca_ = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
    if (biblioteca_) f_->p[i] = dlsym(biblioteca_, funcoesPW[i].Nome);
    if (f_->p[i]) continue;
    if (funcoesPW[i].Requerida)
      Erro(QStringLiteral("Erro ao carregar a função: %1 de: %2").arg(QLatin1String(funcoesPW[i].Nome), arquivo));
    GravarLog(QStringLiteral("     Função não requerida: %1 não encontrada em: %2")
                  .arg(QLatin1String(funcoesPW[i].Nome), arquivo));
  }
  // Set only after the whole table has been walked, so a failed load is tried again on the next
  // call.
  funcoesCarregadas_ = true;
}

void TKvTEFPGWebAPI::descarregarFuncoes() {
  // Every entry point is emptied before the library goes.
  for (auto& p : f_->p) p = nullptr;
  funcoesCarregadas_ = false;
  if (biblioteca_) dlclose(biblioteca_);
  biblioteca_ = nullptr;
}

// ---------------------------------------------------------------- life cycle

void TKvTEFPGWebAPI::DefineInicializada(bool v) {
  if (v == inicializada_) return;
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.SetInicializada( ") + simNaoPW(v) + QStringLiteral(" )"));
  if (v) Inicializar();
  else DesInicializar();
}

void TKvTEFPGWebAPI::Inicializar() {
  if (inicializada_) return;
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.Inicializar"));
  // These four handlers are called without a null test during a transaction, so a missing one is
  // refused here, before the library is touched.
  if (!OnObtemCampo) Erro(QStringLiteral("Evento %1 não atribuido").arg(QStringLiteral("OnObtemCampo")));
  if (!OnExibeMenu) Erro(QStringLiteral("Evento %1 não atribuido").arg(QStringLiteral("OnExibeMenu")));
  if (!OnExibeMensagem) Erro(QStringLiteral("Evento %1 não atribuido").arg(QStringLiteral("OnExibeMensagem")));
  if (!OnAguardaPinPad) Erro(QStringLiteral("Evento %1 não atribuido").arg(QStringLiteral("OnAguardaPinPad")));
  // With no handler to draw the QR code at the checkout, the preference falls back to the PIN-pad.
  // It must be settled before the version query below, whose transaction already sends it to the
  // library.
  if (!OnExibeQRCode && ExibicaoQRCode == qreExibirNoCheckOut) ExibicaoQRCode = qreExibirNoPinPad;
  if (DiretorioTrabalho.trimmed().isEmpty())
    DiretorioTrabalho = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("TEF/PGWeb"));
  QDir().mkpath(DiretorioTrabalho);
  carregarFuncoes();
  GravarLog(QStringLiteral("PW_iInit( ") + DiretorioTrabalho + QStringLiteral(" )"));
  const std::int16_t ret = f_->f<PW_iInit_t>(fPW_iInit)(bytesPW(DiretorioTrabalho).constData());
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  // These errors leave inicializada_ false, so a later call tries again from the start.
  // PWRET_INVCALL is accepted along with PWRET_OK and the method goes on to the version check.
  if (ret == PWRET_WRITERR) Erro(QStringLiteral("Falha de gravação no diretório %1").arg(DiretorioTrabalho));
  else if (ret != PWRET_OK && ret != PWRET_INVCALL) Erro(resultadoMsg());
  // Must come before the version query: ObterVersaoBiblioteca calls Inicializar while this flag is
  // false, and the two would call each other without end.
  inicializada_ = true;
  const QString versao = ObterVersaoBiblioteca();
  if (comparaVersaoPW(versao, QString::fromLatin1(VersaoMinima)) < 0)
    Erro(QStringLiteral("Biblioteca %1 tem versão %2, inferior a %3")
             .arg(NomeBiblioteca(), versao, QString::fromLatin1(VersaoMinima)));
}

// Stops the timer before the entry points go, for the same reason as the destructor. A later call
// that needs the library loads it again through carregarFuncoes, but PW_iInit runs only through
// Inicializar.
void TKvTEFPGWebAPI::DesInicializar() {
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.DesInicializar"));
  timerOcioso_->stop();
  descarregarFuncoes();
  inicializada_ = false;
}

// The version is obtained by running a whole transaction of type PWOPER_VERSION, so it cannot be
// called while another one is open and it replaces the contents of dadosDaTransacao_. The text is
// read from that copy, as the transaction has already ended by then.
QString TKvTEFPGWebAPI::ObterVersaoBiblioteca() {
  if (!inicializada_) Inicializar();
  IniciarTransacao(PWOPER_VERSION);
  ExecutarTransacao();
  return dadosDaTransacao_.ValorInfo(PWINFO_RESULTMSG).trimmed();
}

// ---------------------------------------------------------------- transaction

QString TKvTEFPGWebAPI::ObterInfo(std::uint16_t Tag) {
  carregarFuncoes();
  QByteArray buffer(10240, '\0');
  GravarLog(QStringLiteral("PW_iGetResult( ") + NomeInformacaoPW(Tag) + QStringLiteral(" )"));
  const std::int16_t ret =
      f_->f<PW_iGetResult_t>(fPW_iGetResult)(Tag, buffer.data(), std::uint32_t(buffer.size()));
  switch (ret) {
    case PWRET_OK: {
      const QString r = textoCampoPW(buffer.constData(), std::size_t(buffer.size()));
      // Masked by tag before it is logged, while the caller receives the real value.
      GravarLog(QStringLiteral("  ") + valorParaLog(Tag, r), true);
      return r;
    }
    case PWRET_NOTINST: Erro(QStringLiteral("É necessário efetuar uma transação de Instalação")); break;
    case PWRET_NODATA: return {};
    case PWRET_BUFOVFLW: Erro(QStringLiteral("O valor da informação solicitada não cabe no Buffer alocado")); break;
    case PWRET_TRNNOTINIT: Erro(QStringLiteral("Não foi iniciada uma Transação")); break;
    case PWRET_DLLNOTINIT: Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada")); break;
    default: Erro(NomeRetornoPW(ret)); break;
  }
  return {};
}

void TKvTEFPGWebAPI::IniciarTransacao(std::uint8_t Operacao, const TKvTEFParametros& Parametros) {
  // Checked before anything is sent, so a second start throws and leaves the running transaction
  // as it was.
  if (emTransacao_) Erro(QStringLiteral("Já foi iniciada uma Transação"));
  carregarFuncoes();
  GravarLog(QStringLiteral("PW_iNewTransac( ") + NomeOperacaoPW(Operacao) + QStringLiteral(" )"));
  const std::int16_t ret = f_->f<PW_iNewTransac_t>(fPW_iNewTransac)(Operacao);
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  // The two known codes get their own text; the rest use the library's message.
  if (ret != PWRET_OK) {
    if (ret == PWRET_NOTINST) Erro(QStringLiteral("É necessário efetuar uma transação de Instalação"));
    if (ret == PWRET_DLLNOTINIT) Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada"));
    Erro(resultadoMsg());
  }
  // Set before the parameters are sent because EstornarTransacaoEmAndamento, used in the catch
  // below, does nothing while this flag is false.
  emTransacao_ = true;
  dadosDaTransacao_.clear();
  pinPadUsado_ = false;
  // Back to the card tags alone: ObterDados adds the fields the library asks to hide, and those
  // belong to a single transaction.
  tagsOcultas_ = {PWINFO_CARDFULLPAN, PWINFO_CARDEXPDATE};
  try {
    adicionarDadosObrigatorios();
    // Copied and cleared before sending, so these lines serve one transaction even if a send
    // fails. Lines that the host adds to ParametrosAdicionais after this point are the ones
    // ResponderAutomaticamente can find.
    const QStringList adicionais = ParametrosAdicionais;
    ParametrosAdicionais.clear();
    adicionarLinhas(adicionais);
    adicionarLinhas(Parametros);
  } catch (const std::exception& e) {
    // The first error's text is kept and rethrown once the transaction is closed. A failure of the
    // reversal is swallowed so that it cannot hide the original cause. Whatever the first
    // exception's type was, the caller receives EKvTEFPayGoWeb.
    const QString msg = QString::fromUtf8(e.what());
    try {
      EstornarTransacaoEmAndamento();
    } catch (...) {
    }
    sairDaTransacao();
    throw EKvTEFPayGoWeb(msg);
  }
}

// Identifies the calling program to the library. It runs first in each new transaction, before the
// host's own parameters.
void TKvTEFPGWebAPI::adicionarDadosObrigatorios() {
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.AdicionarDadosObrigatorios"));
  AdicionarParametro(PWINFO_AUTNAME, nomeAplicacao_);
  AdicionarParametro(PWINFO_AUTVER, versaoAplicacao_);
  AdicionarParametro(PWINFO_AUTDEV, softwareHouse_);
  AdicionarParametro(PWINFO_AUTCAP, QString::number(Capacidades()));
  AdicionarParametro(PWINFO_MERCHADDDATA4, QStringLiteral("KvTEFPGWebAPI 1.0.1"));
  // The preference is "2" for the checkout and "1" for the PIN-pad; the other display modes send
  // no preference.
  if (ExibicaoQRCode == qreExibirNoPinPad || ExibicaoQRCode == qreExibirNoCheckOut)
    AdicionarParametro(PWINFO_DSPQRPREF, ExibicaoQRCode == qreExibirNoCheckOut ? QStringLiteral("2") : QStringLiteral("1"));
}

// Sends each "tag=value" line and silently skips those that cannot be a tag: "=x" has no key,
// "abc=1" is not numeric and "70000=1" exceeds 65535. The value keeps any further "=", so
// "125=a=b" sends "a=b".
void TKvTEFPGWebAPI::adicionarLinhas(const QStringList& Linhas) {
  for (const QString& l : Linhas) {
    const int i = l.indexOf(QLatin1Char('='));
    if (i <= 0) continue;
    const QString nome = l.left(i).trimmed();
    if (nome.isEmpty() || soDigitosPW(nome) != nome) continue;
    bool ok = false;
    const uint tag = nome.toUInt(&ok);
    if (!ok || tag > 0xFFFF) continue;
    AdicionarParametro(std::uint16_t(tag), l.mid(i + 1));
  }
}

// The one place that calls PW_iAddParam. It returns normally on PWRET_OK, and its error text uses
// the masked value, so hidden data does not leak into an exception message.
void TKvTEFPGWebAPI::AdicionarParametro(std::uint16_t Tag, const QString& Valor) {
  carregarFuncoes();
  const QString valorLog = valorParaLog(Tag, Valor);
  GravarLog(QStringLiteral("PW_iAddParam( ") + NomeInformacaoPW(Tag) + QStringLiteral(", ") + valorLog +
            QStringLiteral(" )"));
  const std::int16_t ret = f_->f<PW_iAddParam_t>(fPW_iAddParam)(Tag, bytesPW(Valor).constData());
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  switch (ret) {
    case PWRET_OK: return;
    case PWRET_INVPARAM:
      Erro(QStringLiteral("Valor %1 Inválido para parâmetro %2").arg(valorLog, NomeInformacaoPW(Tag)));
      break;
    case PWRET_NOTINST: Erro(QStringLiteral("É necessário efetuar uma transação de Instalação")); break;
    case PWRET_TRNNOTINIT: Erro(QStringLiteral("Não foi iniciada uma Transação")); break;
    case PWRET_DLLNOTINIT: Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada")); break;
    default: Erro(resultadoMsg()); break;
  }
}

// Runs the open transaction to its end and returns true only when the library finished with
// PWRET_OK. Errors raised while data is being collected are shown to the operator and turned into
// a false result; errors raised while closing go on to the caller. On both paths the results are
// gathered and the transaction is closed.
bool TKvTEFPGWebAPI::ExecutarTransacao() {
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.ExecutarTransacao"));
  qrCodeExibido_.clear();
  pinPadUsado_ = false;
  // An exception before the loop starts, such as one from the first ObterInfo, is thus recorded as
  // a cancellation and not as success.
  std::int16_t ret = PWRET_CANCEL;
  QString erro;
  try {
    const QString msg = aparaPW(ObterInfo(PWINFO_PROCESSMSG));
    if (!msg.isEmpty()) ExibirMensagem(msg, tmCliente, -1);
    ret = PWRET_OK;
    // One record more than the 10 announced to the library in n.
    std::vector<PW_GetData> registros(11);
    // PWRET_OK here can only be the starting value or the answer of ObterDados, which means
    // "fields sent, ask again". The PWRET_OK that means "finished" comes from PW_iExecTransac and
    // leaves through the break below.
    while (ret == PWRET_OK || ret == PWRET_NOTHING || ret == PWRET_MOREDATA) {
      std::int16_t n = 10;
      GravarLog(QStringLiteral("PW_iExecTransac()"));
      const std::int16_t r = f_->f<PW_iExecTransac_t>(fPW_iExecTransac)(registros.data(), &n);
      GravarLog(QStringLiteral("  ") + NomeRetornoPW(r) + QStringLiteral(", NumParams: ") + QString::number(n));
      if (r == PWRET_MOREDATA) {
        // On return n holds the number of records filled in; it is held to the range 0 to 11 so
        // that ObterDados cannot read past the vector. A cancelled field gives PWRET_CANCEL, which
        // ends the loop.
        ret = ObterDados(registros.data(), qBound(0, int(n), int(registros.size())));
      } else if (r == PWRET_NOTHING) {
        ret = r;
        // Nothing to do yet: waits 300 ms so that the loop does not poll without pause.
        dorme(300);
      } else {
        ret = r;
        break;
      }
    }
    if (!qrCodeExibido_.isEmpty()) {
      // An empty text tells the host's handler that the code on screen is no longer wanted.
      qrCodeExibido_.clear();
      ExibirQRCode({});
    }
    switch (ret) {
      case PWRET_OK: break;
      case PWRET_NOMANDATORY: erro = QStringLiteral("Parâmetros obrigatórios não informados"); break;
      case PWRET_DLLNOTINIT: erro = QStringLiteral("Biblioteca PGWebLib não foi inicializada"); break;
      case PWRET_NOTINST: erro = QStringLiteral("É necessário efetuar uma transação de Instalação"); break;
      case PWRET_CANCEL: erro = ObterInfo(PWINFO_CNCDSPMSG); break;
      case PWRET_TRNNOTINIT: erro = QStringLiteral("Não foi iniciada uma Transação"); break;
      default: erro = resultadoMsg(); break;
    }
  } catch (const std::exception& e) {
    // The exception stops here and becomes text. If it came from ObterDados, ret still holds its
    // earlier value, often PWRET_OK, which is corrected further down.
    erro = QString::fromUtf8(e.what());
  }
  // Closes the transaction on both the normal and the failing path. The code under tag 0 is
  // written after ObterDadosDaTransacao because that method clears the list first. Should the
  // reading fail, the code is still stored and the transaction still closed before the exception
  // goes on.
  auto fim = [&] {
    try {
      ObterDadosDaTransacao();
    } catch (...) {
      dadosDaTransacao_.DefineValorInfo(0, QString::number(ret));
      sairDaTransacao();
      throw;
    }
    dadosDaTransacao_.DefineValorInfo(0, QString::number(ret));
    sairDaTransacao();
  };
  try {
    if (!aparaPW(erro).isEmpty()) {
      ExibirMensagem(aparaPW(erro), tmOperador, 5000);
      const QString pp = aparaPW(ObterInfo(PWINFO_CNCPPMSG));
      if (!pp.isEmpty()) {
        GravarLog(QStringLiteral("xPW_iPPDisplay( ") + pp + QStringLiteral(" )"));
        const std::int16_t r = f_->f<PW_iPPDisplay_t>(fPW_iPPDisplay)(bytesPW(pp).constData());
        GravarLog(QStringLiteral("  ") + NomeRetornoPW(r));
      }
      // Must come before fim(), which clears emTransacao_; after that the reversal would return
      // without doing anything.
      EstornarTransacaoEmAndamento();
      // An error text with PWRET_OK means an exception interrupted the loop. For example, a
      // failing AdicionarParametro in the first batch leaves ret at its initial PWRET_OK, and
      // without this line the method would return true.
      if (ret == PWRET_OK) ret = PWRET_INVCALL;
    }
  } catch (...) {
    if (ret == PWRET_OK) ret = PWRET_INVCALL;
    fim();
    throw;
  }
  fim();
  // Comes after fim() because the pending transaction's identifiers are read first from
  // dadosDaTransacao_, which fim() has just filled.
  if (ret == PWRET_FROMHOSTPENDTRN) TratarTransacaoPendente();
  return ret == PWRET_OK;
}

void TKvTEFPGWebAPI::sairDaTransacao() {
  // Cleared first, so an exception from the idle processing below still leaves the object ready
  // for a new transaction.
  emTransacao_ = false;
  // Without this test ProcessarTempoOcioso could reach ObterInfo, which would load the library
  // again after it was unloaded.
  if (!inicializada_) return;
  ProcessarTempoOcioso();
  // An empty message to both terminals lets the host clear whatever was last displayed.
  if (OnExibeMensagem) OnExibeMensagem({}, tmTodas, -1);
}

// Asks the library for each tag that has a known name and keeps those that return PWRET_OK as
// "tag=value" lines. It calls PW_iGetResult directly instead of ObterInfo, since a tag without a
// value is normal here and must not throw.
void TKvTEFPGWebAPI::ObterDadosDaTransacao() {
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.ObterDadosDaTransacao"));
  dadosDaTransacao_.clear();
  carregarFuncoes();
  QByteArray buffer(10240, '\0');
  QString ocioso;
  bool temOcioso = false;
  int n = 0;
  const std::uint16_t* tags = TagsNomeadasPW(n);
  auto getResult = f_->f<PW_iGetResult_t>(fPW_iGetResult);
  try {
    for (int i = 0; i < n; ++i) {
      const std::uint16_t tag = tags[i];
      if (tag < 2 || tag > 49040 || tag == PWINFO_PPINFO) continue;
      // The buffer is shared by the whole loop, so this keeps a call that writes nothing from
      // returning the previous tag's text.
      buffer[0] = '\0';
      if (getResult(tag, buffer.data(), std::uint32_t(buffer.size())) != PWRET_OK) continue;
      const QByteArray valor(buffer.constData(), int(strnlen(buffer.constData(), std::size_t(buffer.size()))));
      // The stored line holds the escaped form of the value, while the idle time below is taken
      // from the raw bytes.
      const QString escapado = kvtef::Escapa(valor);
      GravarLog(QStringLiteral("  %1=%2").arg(NomeInformacaoPW(tag), valorParaLog(tag, escapado)));
      // The tag goes in first and contributes only digits, so a "%1" inside the value cannot be
      // taken for a marker.
      dadosDaTransacao_ << QStringLiteral("%1=%2").arg(tag).arg(escapado);
      if (tag == PWINFO_IDLEPROCTIME) {
        temOcioso = true;
        ocioso = QString::fromLatin1(valor);
      }
    }
  } catch (...) {
    // The idle moment is handled only once the loop is over, even when it failed, so PW_iIdleProc
    // is not called between two reads of the results.
    if (temOcioso) ProcessarTempoOcioso(ocioso);
    throw;
  }
  if (temOcioso) ProcessarTempoOcioso(ocioso);
}

// Tells the library how a transaction identified by these five fields ends; Status selects a
// confirmation or a reversal. It does not require an open transaction, so it also serves for
// pending ones.
void TKvTEFPGWebAPI::ConfirmarTransacao(std::uint32_t Status, const QString& ReqNum, const QString& LocRef,
                                        const QString& ExtRef, const QString& VirtMerch, const QString& AuthSyst) {
  carregarFuncoes();
  GravarLog(QStringLiteral("PW_iConfirmation( ") + NomeConfirmacaoPW(Status) + QStringLiteral(", ") +
            QStringList{ReqNum, LocRef, ExtRef, VirtMerch, AuthSyst}.join(QStringLiteral(", ")) + QStringLiteral(" ) "));
  // The temporary byte arrays live until the end of this full expression, which keeps the pointers
  // valid throughout the call.
  const std::int16_t ret = f_->f<PW_iConfirmation_t>(fPW_iConfirmation)(
      Status, bytesPW(ReqNum).constData(), bytesPW(LocRef).constData(), bytesPW(ExtRef).constData(),
      bytesPW(VirtMerch).constData(), bytesPW(AuthSyst).constData());
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  switch (ret) {
    case PWRET_OK: return;
    case PWRET_NOTINST: Erro(QStringLiteral("É necessário efetuar uma transação de Instalação")); break;
    case PWRET_DLLNOTINIT: Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada")); break;
    case PWRET_INVALIDTRN: {
      const QString m =
          QStringLiteral("A transação informada para confirmação não existe ou já foi confirmada anteriormente");
      GravarLog(QStringLiteral("EKvTEFPayGoWeb: ") + m);
      // A type of its own, so that callers can tell a transaction that is no longer pending from a
      // real failure.
      throw EKvTEFPayGoWebNaoPendente(m);
    }
    default: Erro(resultadoMsg()); break;
  }
}

void TKvTEFPGWebAPI::EstornarTransacaoEmAndamento() {
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.EstornarTransacaoEmAndamento"));
  // Only a transaction that awaits confirmation, marked "1" in PWINFO_CNFREQ, can be reversed. In
  // other cases this returns quietly, so error paths may call it without checking first.
  if (!emTransacao_ || aparaPW(ObterInfo(PWINFO_CNFREQ)) != QLatin1String("1")) return;
  const QString reqNum = aparaPW(ObterInfo(PWINFO_REQNUM)), locRef = aparaPW(ObterInfo(PWINFO_AUTLOCREF)),
                extRef = aparaPW(ObterInfo(PWINFO_AUTEXTREF)), virtMerch = aparaPW(ObterInfo(PWINFO_VIRTMERCH)),
                authSyst = aparaPW(ObterInfo(PWINFO_AUTHSYST));
  ConfirmarTransacao(PWCNF_REV_ABORT, reqNum, locRef, extRef, virtMerch, authSyst);
}

// Settles an earlier transaction that the host reported as pending, using the PND identifiers and
// not those of the current transaction.
void TKvTEFPGWebAPI::TratarTransacaoPendente() {
  auto valor = [this](std::uint16_t tag) {
    const QString v = dadosDaTransacao_.ValorInfo(tag);
    // Falls back to asking the library when the copied data has no such tag or an empty one.
    return v.isEmpty() ? aparaPW(ObterInfo(tag)) : v;
  };
  const QString reqNum = valor(PWINFO_PNDREQNUM), locRef = valor(PWINFO_PNDAUTLOCREF),
                extRef = valor(PWINFO_PNDAUTEXTREF), virtMerch = valor(PWINFO_PNDVIRTMERCH),
                authSyst = valor(PWINFO_PNDAUTHSYST);
  // Confirms unless told otherwise. When a handler is set it takes the decision and
  // ConfirmarTransacoesPendentes is not consulted.
  std::uint32_t status = PWCNF_CNF_MANU_AUT;
  if (OnTransacaoPendenteHost) OnTransacaoPendenteHost(status, reqNum, locRef, extRef, virtMerch, authSyst);
  else if (!ConfirmarTransacoesPendentes) status = PWCNF_REV_MANU_AUT;
  // A zero status sends nothing, which leaves the transaction pending.
  if (status != 0) ConfirmarTransacao(status, reqNum, locRef, extRef, virtMerch, authSyst);
}

// ---------------------------------------------------------------- PIN-pad

std::int16_t TKvTEFPGWebAPI::AbortarOperacaoPinPad() {
  carregarFuncoes();
  GravarLog(QStringLiteral("PW_iPPAbort"));
  const std::int16_t ret = f_->f<PW_iSemArgumentos_t>(fPW_iPPAbort)();
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  // A successful abort is reported as PWRET_CANCEL, so ObterDados stops and ExecutarTransacao
  // treats the transaction as cancelled; PWRET_OK would make it carry on.
  if (ret == PWRET_OK) return PWRET_CANCEL;
  if (ret == PWRET_DLLNOTINIT) Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada"));
  if (ret == PWRET_PPCOMERR) Erro(QStringLiteral("Falha na comunicação com o PIN-pad."));
  Erro(resultadoMsg());
  // Reached only when the library's message is blank and Erro returned without throwing.
  return ret;
}

void TKvTEFPGWebAPI::ExibirMensagemPinPad(const QString& Mensagem) {
  carregarFuncoes();
  QString t = Mensagem;
  // The bar is the caller's line separator: "APROVADO|OBRIGADO" reaches the PIN-pad as two parts
  // divided by a carriage return.
  t.replace(QLatin1Char('|'), QLatin1Char('\r'));
  GravarLog(QStringLiteral("PW_iPPDisplay( ") + t + QStringLiteral(" )"), true);
  const std::int16_t ret = f_->f<PW_iPPDisplay_t>(fPW_iPPDisplay)(bytesPW(t).constData());
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  if (ret != PWRET_OK) Erro(resultadoMsg());
}

void TKvTEFPGWebAPI::ObterDadoPinPad(std::uint16_t Prompt, std::uint8_t Minimo, std::uint8_t Maximo,
                                     std::int16_t TimeOutSegundos, QString& Resposta) {
  // Emptied first, so that after a cancellation or a timeout the caller finds an empty answer and
  // not an old one.
  Resposta.clear();
  carregarFuncoes();
  GravarLog(QStringLiteral("PW_iPPGetUserData( %1, %2, %3, %4 )")
                .arg(NomeMensagemPinPadPW(Prompt))
                .arg(int(Minimo))
                .arg(int(Maximo))
                .arg(int(TimeOutSegundos)));
  // At least 51 bytes, and always one more than Maximo for the terminator: Maximo 4 gives 51 and
  // Maximo 60 gives 61.
  QByteArray buffer(qMax(50, int(Maximo)) + 1, '\0');
  const std::int16_t ret =
      f_->f<PW_iPPGetUserData_t>(fPW_iPPGetUserData)(Prompt, Minimo, Maximo, TimeOutSegundos, buffer.data());
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  switch (ret) {
    case PWRET_OK: {
      Resposta = textoCampoPW(buffer.constData(), std::size_t(buffer.size()));
      // The card's last digits and security code stay out of the log.
      const bool sigiloso =
          Prompt == PWDPIN_DIGITE_OS_4_ULTIMOS_DIGITOS || Prompt == PWDPIN_DIGITE_CODIGO_DE_SEGURANCA;
      GravarLog(QStringLiteral("  ") + (sigiloso && !Resposta.isEmpty() ? mascaraLogPW : Resposta), true);
      return;
    }
    case PWRET_NOTINST: Erro(QStringLiteral("É necessário efetuar uma transação de Instalação")); break;
    case PWRET_INVCALL: Erro(QStringLiteral("Não é possível capturar dados em um PIN-pad não ABECS")); break;
    // Cancelling or letting the time run out is the customer's choice and not an error, so these
    // codes return with Resposta empty.
    case PWRET_CANCEL:
    case PWRET_TIMEOUT:
    case PWRET_PPS_CANCEL:
    case PWRET_PPS_TIMEOUT:
    case PWRET_PPS_CANCEL2:
    case PWRET_PPS_TIMEOUT2: return;
    case PWRET_DLLNOTINIT: Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada")); break;
    case PWRET_PPCOMERR: Erro(QStringLiteral("Falha na comunicação com o PIN-pad.")); break;
    default: Erro(resultadoMsg()); break;
  }
}

// ---------------------------------------------------------------- idle processing

void TKvTEFPGWebAPI::ProcessarTempoOcioso(const QString& Momento) {
  QString texto = Momento;
  const QDateTime agoraPW = agora();
  if (texto.isEmpty()) {
    if (proximoOcioso_.isValid() && agoraPW < proximoOcioso_) return;
    texto = aparaPW(ObterInfo(PWINFO_IDLEPROCTIME));
  }
  texto = aparaPW(texto);
  if (texto.isEmpty()) return;
  auto parte = [&](int i) { return texto.mid(i, 2).toInt(); };
  // The text is read as YYMMDDhhmmss with the current century added: in the 2000s "250131143000"
  // means 31 January 2025, 14:30:00. A text that is too short or malformed gives an invalid date
  // and is ignored below.
  const int ano = (agoraPW.date().year() / 100) * 100 + parte(0);
  const QDateTime quando(QDate(ano, parte(2), parte(4)), QTime(parte(6), parte(8), parte(10)));
  if (!quando.isValid()) return;
  if (agoraPW > quando) {
    chamadaOciosa();
  } else if (quando != proximoOcioso_) {
    timerOcioso_->stop();
    // The interval is an int of milliseconds, which holds about 24.8 days; a longer wait is cut to
    // that instead of overflowing.
    timerOcioso_->setInterval(int(qMin<qint64>(agoraPW.msecsTo(quando), std::numeric_limits<int>::max())));
    timerOcioso_->start();
  }
  proximoOcioso_ = quando;
}

void TKvTEFPGWebAPI::TickOcioso() { chamadaOciosa(); }

void TKvTEFPGWebAPI::chamadaOciosa() {
  timerOcioso_->stop();
  // The entry point is tested here because a call can arrive when the library has already been
  // unloaded.
  if (!inicializada_ || !f_->p[fPW_iIdleProc]) return;
  GravarLog(QStringLiteral("PW_iIdleProc"));
  const std::int16_t ret = f_->f<PW_iSemArgumentos_t>(fPW_iIdleProc)();
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
}

// ---------------------------------------------------------------- data capture

TKvTEFPGWebAPIDefinicaoCampo TKvTEFPGWebAPI::definicaoCampo(const PW_GetData& r) const {
  TKvTEFPGWebAPIDefinicaoCampo d;
  d.Identificador = r.wIdentificador;
  d.Titulo = textoCampoPW(r.szPrompt, sizeof r.szPrompt).trimmed();
  d.MascaraDeCaptura = textoCampoPW(r.szMascaraDeCaptura, sizeof r.szMascaraDeCaptura).trimmed();
  // Out-of-range codes are brought back to known ones: an entry type above 7 becomes 7 and a
  // validation above 6 becomes 0.
  d.TiposEntradaPermitidos = r.bTiposEntradaPermitidos > 7 ? 7 : r.bTiposEntradaPermitidos;
  d.TamanhoMinimo = r.bTamanhoMinimo;
  d.TamanhoMaximo = r.bTamanhoMaximo;
  d.ValorMinimo = r.ulValorMinimo;
  d.ValorMaximo = r.ulValorMaximo;
  d.OcultarDadosDigitados = r.bOcultarDadosDigitados == 1;
  d.ValidacaoDado = r.bValidacaoDado > 6 ? 0 : r.bValidacaoDado;
  d.AceitaNulo = r.bAceitaNulo == 1;
  d.ValorInicial = textoCampoPW(r.szValorInicial, sizeof r.szValorInicial).trimmed();
  d.TeclasDeAtalho = r.bTeclasDeAtalho == 1;
  d.MsgValidacao = textoCampoPW(r.szMsgValidacao, sizeof r.szMsgValidacao).trimmed();
  d.MsgConfirmacao = textoCampoPW(r.szMsgConfirmacao, sizeof r.szMsgConfirmacao).trimmed();
  d.MsgDadoMaior = textoCampoPW(r.szMsgDadoMaior, sizeof r.szMsgDadoMaior).trimmed();
  d.MsgDadoMenor = textoCampoPW(r.szMsgDadoMenor, sizeof r.szMsgDadoMenor).trimmed();
  d.TipoEntradaCodigoBarras = r.bTipoEntradaCodigoBarras;
  d.OmiteMsgAlerta = r.bOmiteMsgAlerta == 1;
  // Password fields override what the library sent: the input is hidden and open to entry type 7.
  // Codes 100 and 101 lie above the 0 to 6 accepted from the library, so the handler can tell the
  // manager's password from the technician's.
  if (r.wIdentificador == PWINFO_AUTHMNGTUSER || r.wIdentificador == PWINFO_AUTHTECHUSER) {
    const bool gerente = r.wIdentificador == PWINFO_AUTHMNGTUSER;
    d.ValidacaoDado = gerente ? 100 : 101;
    d.TiposEntradaPermitidos = 7;
    d.OcultarDadosDigitados = true;
    if (d.Titulo.isEmpty())
      d.Titulo = gerente ? QStringLiteral("INFORME A SENHA DO GERENTE") : QStringLiteral("INFORME A SENHA TÉCNICA");
  }
  return d;
}

// Writes the whole record to the log before it is handled. The texts pass through legivelPW here,
// which is why GravarLog is called without asking it to translate.
void TKvTEFPGWebAPI::registraDados(const PW_GetData& r) {
  auto txt = [](const char* b, std::size_t n) { return legivelPW(textoCampoPW(b, n)); };
  auto linha = [this](const char* nome, const QString& v) {
    GravarLog(QStringLiteral("  ") + QLatin1String(nome) + QStringLiteral(": ") + v);
  };
  GravarLog(QStringLiteral(" PW_GetData: ") + QString::number(r.bIndice));
  linha("wIdentificador", NomeInformacaoPW(r.wIdentificador));
  linha("bTipoDeDado", NomeTipoDadoPW(r.bTipoDeDado));
  linha("szPrompt", txt(r.szPrompt, sizeof r.szPrompt));
  linha("bNumOpcoesMenu", QString::number(r.bNumOpcoesMenu));
  // Limited to 40 entries whatever count the library reports, which keeps the reads inside the
  // arrays. ResponderAutomaticamente and ObterDadoMenu apply the same limit.
  for (int i = 0; i < qMin(40, int(r.bNumOpcoesMenu)); ++i) {
    GravarLog(QStringLiteral("  vszTextoMenu_%1: %2").arg(i).arg(txt(r.vszTextoMenu[i], 41)));
    GravarLog(QStringLiteral("  vszValorMenu_%1: %2").arg(i).arg(txt(r.vszValorMenu[i], 256)));
  }
  linha("szMascaraDeCaptura", txt(r.szMascaraDeCaptura, sizeof r.szMascaraDeCaptura));
  linha("bTiposEntradaPermitidos", NomeTipoEntradaPW(r.bTiposEntradaPermitidos));
  linha("bTamanhoMinimo", QString::number(r.bTamanhoMinimo));
  linha("bTamanhoMaximo", QString::number(r.bTamanhoMaximo));
  linha("ulValorMinimo", QString::number(r.ulValorMinimo));
  linha("ulValorMaximo", QString::number(r.ulValorMaximo));
  linha("bOcultarDadosDigitados", QString::number(r.bOcultarDadosDigitados));
  linha("bValidacaoDado", NomeValidacaoPW(r.bValidacaoDado));
  linha("bAceitaNulo", QString::number(r.bAceitaNulo));
  // Masked by the record's own flag, as its tag joins tagsOcultas_ only after this method returns.
  linha("szValorInicial", r.bOcultarDadosDigitados == 1 ? mascaraLogPW : txt(r.szValorInicial, sizeof r.szValorInicial));
  linha("bTeclasDeAtalho", QString::number(r.bTeclasDeAtalho));
  linha("szMsgValidacao", txt(r.szMsgValidacao, sizeof r.szMsgValidacao));
  linha("szMsgConfirmacao", txt(r.szMsgConfirmacao, sizeof r.szMsgConfirmacao));
  linha("szMsgDadoMaior", txt(r.szMsgDadoMaior, sizeof r.szMsgDadoMaior));
  linha("szMsgDadoMenor", txt(r.szMsgDadoMenor, sizeof r.szMsgDadoMenor));
  linha("bCapturarDataVencCartao", QString::number(r.bCapturarDataVencCartao));
  linha("ulTipoEntradaCartao", QString::number(r.ulTipoEntradaCartao));
  linha("bItemInicial", QString::number(r.bItemInicial));
  linha("bNumeroCapturas", QString::number(r.bNumeroCapturas));
  linha("szMsgPrevia", txt(r.szMsgPrevia, sizeof r.szMsgPrevia));
  linha("bTipoEntradaCodigoBarras", QString::number(r.bTipoEntradaCodigoBarras));
  linha("bOmiteMsgAlerta", QString::number(r.bOmiteMsgAlerta));
  linha("bIniciaPelaEsquerda", QString::number(r.bIniciaPelaEsquerda));
  linha("bNotificarCancelamento", QString::number(r.bNotificarCancelamento));
  linha("bAlinhaPelaDireita", QString::number(r.bAlinhaPelaDireita));
}

// Answers the requested fields in order and stops at the first one that does not give PWRET_OK,
// returning its code to ExecutarTransacao. Each record is answered from known settings when
// possible, and otherwise by the capture method for its data type.
std::int16_t TKvTEFPGWebAPI::ObterDados(const PW_GetData* Registros, int Quantidade) {
  GravarLog(QStringLiteral("TKvTEFPGWebAPI.ObterDados( %1 )").arg(Quantidade));
  std::int16_t ret = PWRET_OK;
  for (int i = 0; i < Quantidade && ret == PWRET_OK; ++i) {
    PW_GetData r = Registros[i];
    // The position in the library's array, which the PIN-pad functions take to know which field
    // they are to capture. It is set on a copy because Registros is read-only.
    r.bIndice = std::uint8_t(i);
    registraDados(r);
    // From here on the answer to this field is masked in the log for the rest of the transaction.
    if (r.bOcultarDadosDigitados == 1 && !tagsOcultas_.contains(r.wIdentificador)) tagsOcultas_ << r.wIdentificador;
    // A field answered this way shows no preliminary message and is sent once, whatever its number
    // of captures.
    if (ResponderAutomaticamente(r)) continue;
    const QString previa = textoCampoPW(r.szMsgPrevia, sizeof r.szMsgPrevia).trimmed();
    if (!previa.isEmpty()) ExibirMensagem(previa, tmOperador, 5000);
    // A count of zero still means one capture.
    const int vezes = qMax(1, int(r.bNumeroCapturas));
    for (int k = 0; k < vezes && ret == PWRET_OK; ++k) {
      switch (r.bTipoDeDado) {
        case 0: break;
        case PWDAT_MENU: ret = ObterDadoMenu(r); break;
        case PWDAT_TYPED:
        case PWDAT_USERAUTH: ret = ObterDadoDigitado(r); break;
        case PWDAT_CARDINF: ret = ObterDadoCartao(r); break;
        case PWDAT_PPENTRY: ret = RealizarOperacaoPinPad(r, ppGetData); break;
        case PWDAT_PPENCPIN: ret = RealizarOperacaoPinPad(r, ppGetPIN); break;
        case PWDAT_CARDOFF: ret = RealizarOperacaoPinPad(r, ppGoOnChip); break;
        case PWDAT_CARDONL: ret = RealizarOperacaoPinPad(r, ppFinishChip); break;
        case PWDAT_PPCONF: ret = RealizarOperacaoPinPad(r, ppConfirmData); break;
        case PWDAT_BARCODE: ret = ObterCodigoBarras(r); break;
        case PWDAT_PPREMCRD:
          // The customer is told to take the card out only if the PIN-pad has been used since the
          // last removal. RealizarOperacaoPinPad sets the flag again, so it has to be cleared a
          // second time afterwards.
          if (pinPadUsado_) {
            ExibirMensagem(QStringLiteral("REMOVER O CARTAO"), tmTodas, -1);
            pinPadUsado_ = false;
          }
          ret = RealizarOperacaoPinPad(r, ppRemoveCard);
          // The card is out: a further removal asked in this transaction is not told again.
          pinPadUsado_ = false;
          break;
        case PWDAT_PPGENCMD: ret = RealizarOperacaoPinPad(r, ppGenericCMD); break;
        case PWDAT_PPDATAPOSCNF: ret = RealizarOperacaoPinPad(r, ppDataConfirmation); break;
        case PWDAT_DSPQRCODE:
        case PWDAT_DSPCHECKOUT: {
          if (r.bTipoDeDado == PWDAT_DSPQRCODE) {
            const QString qr = ObterInfo(PWINFO_AUTHPOSQRCODE);
            // The library may ask for the same code again while payment is awaited; the handler is
            // called only when the code changes.
            if (qr != qrCodeExibido_) {
              qrCodeExibido_ = qr;
              ExibirQRCode(qr);
            }
          }
          const QString prompt = textoCampoPW(r.szPrompt, sizeof r.szPrompt).trimmed();
          if (!prompt.isEmpty()) ExibirMensagem(prompt, tmCliente, -1);
          bool cancelar = false;
          AguardarPinPad(ppLerQRCode, cancelar);
          if (cancelar) ret = AbortarOperacaoPinPad();
          else AdicionarParametro(r.wIdentificador, {});
          break;
        }
        case PWDAT_TSTKEY: ret = RealizarOperacaoPinPad(r, ppTestKey); break;
        default: Erro(QStringLiteral("Não sei tratar Tipo de Dado: %1").arg(int(r.bTipoDeDado))); break;
      }
    }
  }
  return ret;
}

// Answers a field without asking the user. The host's ParametrosAdicionais come first, then this
// object's own settings; with neither it returns false and the field is shown as usual. Only menus
// and typed fields qualify.
bool TKvTEFPGWebAPI::ResponderAutomaticamente(const PW_GetData& r) {
  if (r.bTipoDeDado != PWDAT_MENU && r.bTipoDeDado != PWDAT_TYPED && r.bTipoDeDado != PWDAT_USERAUTH) return false;
  const QString nome = QString::number(r.wIdentificador);
  QString resposta;
  bool achou = false;
  for (const QString& l : ParametrosAdicionais) {
    const int i = l.indexOf(QLatin1Char('='));
    if (i > 0 && l.left(i) == nome) {
      resposta = l.mid(i + 1);
      achou = true;
      break;
    }
  }
  if (!achou) {
    switch (r.wIdentificador) {
      case PWINFO_POSID: resposta = pontoCaptura_; break;
      case PWINFO_MERCHCNPJCPF: resposta = soDigitosPW(cnpj_); break;
      // A negative port means there is no PIN-pad: -1 answers "0" here, while port 3 answers "1"
      // and then "3" as the port below.
      case PWINFO_USINGPINPAD: resposta = PortaPinPad >= 0 ? QStringLiteral("1") : QStringLiteral("0"); break;
      case PWINFO_PPCOMMPORT: resposta = QString::number(PortaPinPad); break;
      default: break;
    }
  }
  // An empty answer counts as no answer, even when a host line such as "125=" matched.
  if (resposta.isEmpty()) return false;
  GravarLog(QStringLiteral("  ParametrosAdicionais"));
  // For a menu the prepared answer must equal one of the option values, not its displayed text. A
  // mismatch throws instead of falling back to the user.
  if (r.bNumOpcoesMenu > 0) {
    bool valido = false;
    for (int i = 0; i < qMin(40, int(r.bNumOpcoesMenu)) && !valido; ++i)
      valido = textoCampoPW(r.vszValorMenu[i], 256) == resposta;
    if (!valido)
      Erro(QStringLiteral("ParametrosAdicionais: Valor %1 é inválido para %2")
               .arg(valorParaLog(r.wIdentificador, resposta), NomeInformacaoPW(r.wIdentificador)));
  }
  AdicionarParametro(r.wIdentificador, resposta);
  return true;
}

std::int16_t TKvTEFPGWebAPI::ObterDadoMenu(const PW_GetData& r) {
  QStringList opcoes;
  const int n = qMin(40, int(r.bNumOpcoesMenu));
  for (int i = 0; i < n; ++i) {
    QString t = textoCampoPW(r.vszTextoMenu[i], 41).trimmed();
    // The number shown starts at 1, while the selection returned by the handler starts at 0.
    if (r.bTeclasDeAtalho == 1) t = QString::number(i + 1) + QStringLiteral(" - ") + t;
    opcoes << t;
  }
  int selecao = r.bItemInicial;
  bool cancelado = false;
  const QString prompt = textoCampoPW(r.szPrompt, sizeof r.szPrompt);
  GravarLog(QStringLiteral("  OnExibeMenu( ") + prompt + QStringLiteral(" )"), true);
  OnExibeMenu(prompt.trimmed(), opcoes, selecao, cancelado);
  GravarLog(QStringLiteral("    Resposta: %1, Cancelado: %2").arg(selecao).arg(simNaoPW(cancelado)));
  // An index outside the options counts as a cancellation, so a menu with no options always ends
  // here.
  if (cancelado || selecao < 0 || selecao >= n) return PWRET_CANCEL;
  // What goes to the library is the option's value; the text was only for display.
  AdicionarParametro(r.wIdentificador, textoCampoPW(r.vszValorMenu[selecao], 256));
  return PWRET_OK;
}

// Checks one answer and returns the message to show, or an empty string when it is valid. For the
// kinds from PWVAL_Modulo10 to PWVAL_DDMMAA it also rewrites Resposta with digits only, so "05/27"
// is sent as "0527".
QString TKvTEFPGWebAPI::ValidarResposta(QString& Resposta, const TKvTEFPGWebAPIDefinicaoCampo& d) {
  // A library that gives no message still gets its invalid answer refused.
  QString erro = d.MsgValidacao.trimmed().isEmpty() ? QStringLiteral("VALOR INVALIDO") : d.MsgValidacao.trimmed();
  bool valido = true;
  const int kind = d.ValidacaoDado;
  if (kind >= PWVAL_Modulo10 && kind <= PWVAL_DDMMAA) {
    Resposta = soDigitosPW(Resposta);
    switch (kind) {
      case PWVAL_Modulo10:
        // Needs at least one digit plus its check digit, and compares the last one with the digit
        // computed from the rest.
        valido = Resposta.size() >= 2 &&
                 Resposta.right(1).toInt() == DigitoModulo10PW(Resposta.left(Resposta.size() - 1));
        break;
      case PWVAL_CPF_CNPJ:
        valido = !Resposta.isEmpty() && ValidarDocumento(Resposta.size() == 11 ? docCPF : docCNPJ, Resposta).isEmpty();
        break;
      case PWVAL_MMAA: valido = ValidaMesAnoPW(Resposta); break;
      case PWVAL_DDMMAA: {
        // The two-digit year takes the current century, so in the 2000s "310125" is 31 January
        // 2025. The length is tested below, and QDate refuses impossible days such as "310225".
        const int ano = (agora().date().year() / 100) * 100 + Resposta.mid(4, 2).toInt();
        valido = Resposta.size() == 6 && QDate(ano, Resposta.mid(2, 2).toInt(), Resposta.left(2).toInt()).isValid();
        break;
      }
      default: break;
    }
  } else {
    if (kind == PWVAL_NaoVazio && Resposta.isEmpty()) valido = false;
    if (valido && d.TiposEntradaPermitidos == PWTYP_Numerico) {
      // Only digits make a number here, besides the fixed characters of the field's mask the host may have kept:
      // a sign, a separator or a letter is no number (it counts as -1), and a row of digits too long for 64 bits
      // is above any maximum instead of passing as -1.
      QString numero = Resposta;
      // With the mask "@@@,@@" the answer "12,50" becomes "1250" and the limits are compared with
      // 1250. Digits in the mask are not removed, as they cannot be told from typed ones. Resposta
      // itself keeps its separators.
      for (QChar c : d.MascaraDeCaptura)
        if (c != QLatin1Char('@') && (c < QLatin1Char('0') || c > QLatin1Char('9'))) numero.remove(c);
      const bool soDigitos = !numero.isEmpty() && soDigitosPW(numero) == numero;
      bool ok = false;
      qint64 v = soDigitos ? numero.toLongLong(&ok) : -1;
      if (soDigitos && !ok) v = std::numeric_limits<qint64>::max();
      // Both limits count: a value below the minimum is refused also when a maximum is set.
      if (d.ValorMaximo != 0 && v > qint64(d.ValorMaximo)) {
        valido = false;
        erro = d.MsgDadoMaior.trimmed();
      } else if (d.ValorMinimo != 0 && v < qint64(d.ValorMinimo)) {
        valido = false;
        erro = d.MsgDadoMenor.trimmed();
      } else if (!Resposta.isEmpty() && !soDigitos) {
        // A numeric field no limit refused still takes no text that is not a number, nor the mask's
        // fixed characters alone with no digit.
        valido = false;
      }
      // The limit messages come from the library and may be blank; an empty return would mean that
      // the answer is valid.
      if (!valido && erro.isEmpty()) erro = QStringLiteral("VALOR INVALIDO");
    }
  }
  return valido ? QString() : erro;
}

// Asks the host for one field until the answer is valid or the user cancels, and returns false on
// cancellation. A handler that sets validado takes responsibility for the answer, which then skips
// the checks and the trimming here.
bool TKvTEFPGWebAPI::ObterCampo(const PW_GetData& r, QString& Resposta) {
  TKvTEFPGWebAPIDefinicaoCampo d = definicaoCampo(r);
  const bool sigiloso = d.OcultarDadosDigitados || tagDeCartaoPW(r.wIdentificador) || r.bTipoDeDado == PWDAT_CARDINF;
  Resposta = d.ValorInicial;
  bool validado = false, cancelado = false, temPrimeira = false;
  QString primeira;
  do {
    GravarLog(QStringLiteral("  OnObtemCampo"));
    OnObtemCampo(d, Resposta, validado, cancelado);
    GravarLog(QStringLiteral("    Resposta: %1, Valido: %2, Cancelado: %3")
                  .arg(sigiloso && !Resposta.isEmpty() ? mascaraLogPW : Resposta, simNaoPW(validado),
                       simNaoPW(cancelado)));
    if (validado || cancelado) break;
    Resposta = Resposta.trimmed();
    QString erro;
    // Double entry: the first valid answer is stored and the field is shown again under the
    // confirmation title. If the second differs, the first is kept and only the second is asked
    // again.
    if (d.ValidacaoDado == PWVAL_DuplaDigitacao) {
      if (!temPrimeira) {
        // The first entry of a numeric field is a number within its limits before it is asked again;
        // the message for two entries that differ does not name that fault.
        TKvTEFPGWebAPIDefinicaoCampo numero = d;
        numero.MsgValidacao.clear();
        erro = ValidarResposta(Resposta, numero);
        if (erro.isEmpty()) {
          temPrimeira = true;
          primeira = Resposta;
          d.Titulo = d.MsgConfirmacao.trimmed();
          Resposta = d.ValorInicial;
          // In a do-while loop this jumps to the condition; both flags are false at this point, so
          // the handler is called again.
          continue;
        }
      } else if (Resposta != primeira) {
        erro = d.MsgValidacao.trimmed().isEmpty() ? QStringLiteral("VALOR INVALIDO") : d.MsgValidacao;
      }
    } else {
      erro = ValidarResposta(Resposta, d);
    }
    validado = erro.isEmpty();
    if (!validado && !d.OmiteMsgAlerta) ExibirMensagem(erro, tmOperador, 5000);
  } while (!validado && !cancelado);
  return !cancelado;
}

std::int16_t TKvTEFPGWebAPI::ObterDadoDigitado(const PW_GetData& r) {
  QString resposta;
  if (!ObterCampo(r, resposta)) return PWRET_CANCEL;
  // The document number goes to the library without its punctuation, in the same form
  // ResponderAutomaticamente uses.
  if (r.wIdentificador == PWINFO_MERCHCNPJCPF) resposta = soDigitosPW(resposta);
  AdicionarParametro(r.wIdentificador, resposta);
  return PWRET_OK;
}

std::int16_t TKvTEFPGWebAPI::ObterCodigoBarras(const PW_GetData& r) {
  QString resposta;
  if (!ObterCampo(r, resposta)) return PWRET_CANCEL;
  // Sent under PWINFO_BARCODE and not under the record's own identifier, followed by the entry
  // mode the library gave in the record.
  AdicionarParametro(PWINFO_BARCODE, resposta);
  AdicionarParametro(PWINFO_BARCODENTMODE, QString::number(r.bTipoEntradaCodigoBarras));
  return PWRET_OK;
}

// Type 1 goes straight to typing the card. Other types start on the PIN-pad and move to typing
// when it answers PWRET_FALLBACK. A cancelled reading also leads to typing if
// PerguntarCartaoDigitadoAposCancelarLeitura is set, except for type 2.
std::int16_t TKvTEFPGWebAPI::ObterDadoCartao(const PW_GetData& r) {
  std::int16_t ret = PWRET_CANCEL;
  bool digitado = false;
  if (r.ulTipoEntradaCartao == 1) {
    digitado = true;
  } else {
    ret = RealizarOperacaoPinPad(r, ppGetCard);
    digitado = ret == PWRET_FALLBACK ||
               (r.ulTipoEntradaCartao != 2 && ret == PWRET_CANCEL && PerguntarCartaoDigitadoAposCancelarLeitura);
  }
  return digitado ? ObterCartaoDigitado(r) : ret;
}

std::int16_t TKvTEFPGWebAPI::ObterCartaoDigitado(const PW_GetData& Registro) {
  PW_GetData r = Registro;
  // A record made for card reading may carry no entry type, so digits are assumed for the number.
  if (r.bTiposEntradaPermitidos == 0) r.bTiposEntradaPermitidos = PWTYP_Numerico;
  QString resposta;
  if (!ObterCampo(r, resposta)) return PWRET_CANCEL;
  AdicionarParametro(PWINFO_CARDFULLPAN, resposta);
  // Any value other than zero ends the capture after the card number; zero goes on to ask for the
  // expiry date.
  if (r.bCapturarDataVencCartao != 0) return PWRET_OK;
  // The same record is reused for the expiry date by replacing its prompt, mask, validation and
  // initial value. Zeroing each field and copying at most its size less one keeps the text
  // terminated.
  std::memset(r.szPrompt, 0, sizeof r.szPrompt);
  std::strncpy(r.szPrompt, "VENCIMENTO CARTAO", sizeof r.szPrompt - 1);
  std::memset(r.szMascaraDeCaptura, 0, sizeof r.szMascaraDeCaptura);
  std::strncpy(r.szMascaraDeCaptura, "@@/@@", sizeof r.szMascaraDeCaptura - 1);
  r.bValidacaoDado = PWVAL_MMAA;
  std::memset(r.szValorInicial, 0, sizeof r.szValorInicial);
  if (!ObterCampo(r, resposta)) return PWRET_CANCEL;
  AdicionarParametro(PWINFO_CARDEXPDATE, resposta);
  return PWRET_OK;
}

// Starts one PIN-pad operation and, if the library accepts it, waits for its end in
// AguardarEventoPinPad. The start function only begins the work; the outcome comes from that loop.
std::int16_t TKvTEFPGWebAPI::RealizarOperacaoPinPad(const PW_GetData& r, TKvTEFPGWebAPIOperacaoPinPad Operacao) {
  pinPadUsado_ = true;
  std::int16_t ret = PWRET_CANCEL;
  IndiceFuncaoPW funcao = fPW_iPPGetCard;
  switch (Operacao) {
    case ppGetCard: funcao = fPW_iPPGetCard; break;
    case ppGetPIN: funcao = fPW_iPPGetPIN; break;
    case ppGetData: funcao = fPW_iPPGetData; break;
    case ppGoOnChip: funcao = fPW_iPPGoOnChip; break;
    case ppFinishChip: funcao = fPW_iPPFinishChip; break;
    case ppConfirmData: funcao = fPW_iPPConfirmData; break;
    case ppGenericCMD: funcao = fPW_iPPGenericCMD; break;
    case ppDataConfirmation: funcao = fPW_iPPDataConfirmation; break;
    case ppTestKey: funcao = fPW_iPPTestKey; break;
    case ppRemoveCard: funcao = fPW_iPPRemoveCard; break;
    // Operations with no start function, such as ppLerQRCode, throw here, so the default value of
    // funcao is not used for them.
    default: Erro(QStringLiteral("Parâmetros obrigatórios não informados")); break;
  }
  // The only one of these functions that takes no index; it is also required at loading, so its
  // pointer is not tested.
  if (funcao == fPW_iPPRemoveCard) {
    GravarLog(QStringLiteral("PW_iPPRemoveCard"));
    ret = f_->f<PW_iSemArgumentos_t>(funcao)();
  } else if (f_->p[funcao]) {
    GravarLog(QStringLiteral("%1( %2 )").arg(QLatin1String(funcoesPW[funcao].Nome)).arg(int(r.bIndice)));
    ret = f_->f<PW_iPPIndice_t>(funcao)(r.bIndice);
  }
  GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
  switch (ret) {
    case PWRET_INVPARAM:
      Erro(QStringLiteral("O valor de uiIndex informado não corresponde a uma captura de dados deste tipo."));
      break;
    case PWRET_DLLNOTINIT: Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada")); break;
    case PWRET_OK: return AguardarEventoPinPad(Operacao);
    default: Erro(resultadoMsg()); break;
  }
  return ret;
}

// Polls the library until the operation ends or the host cancels. Success, cancellation, timeout
// and fallback end the loop and are returned; texts to display and idle rounds continue it; other
// codes go to Erro.
std::int16_t TKvTEFPGWebAPI::AguardarEventoPinPad(TKvTEFPGWebAPIOperacaoPinPad Operacao) {
  QByteArray buffer(512, '\0');
  std::int16_t ret = PWRET_CANCEL;
  bool cancelar = false;
  auto eventLoop = f_->f<PW_iPPEventLoop_t>(fPW_iPPEventLoop);
  while (!cancelar) {
    GravarLog(QStringLiteral("PW_iPPEventLoop"));
    // Cleared on each round so that a shorter or missing text does not show the rest of the
    // previous one.
    buffer.fill('\0');
    ret = eventLoop(buffer.data(), 512);
    GravarLog(QStringLiteral("  ") + NomeRetornoPW(ret));
    if (ret == PWRET_OK || ret == PWRET_CANCEL || ret == PWRET_TIMEOUT || ret == PWRET_FALLBACK) break;
    switch (ret) {
      case PWRET_DISPLAY: ExibirMensagem(textoCampoPW(buffer.constData(), 512), tmTodas, -1); break;
      case PWRET_NOTHING: dorme(300); break;
      case PWRET_INVCALL: Erro(QStringLiteral("Não há captura de dados no PIN-pad em curso.")); break;
      case PWRET_DLLNOTINIT: Erro(QStringLiteral("Biblioteca PGWebLib não foi inicializada")); break;
      case PWRET_PPCOMERR: Erro(QStringLiteral("Falha na comunicação com o PIN-pad.")); break;
      default: Erro(resultadoMsg()); break;
    }
    // Gives the host a chance to cancel after each round that did not finish the operation.
    AguardarPinPad(Operacao, cancelar);
  }
  // The abort turns into PWRET_CANCEL, or throws if the PIN-pad cannot be stopped.
  if (cancelar) ret = AbortarOperacaoPinPad();
  return ret;
}

void TKvTEFPGWebAPI::ExibirMensagem(const QString& Texto, TKvTEFPGWebAPITerminalMensagem Terminal, int Milissegundos) {
  // One pass: the host's text may hold a "%" marker of its own.
  GravarLog(QStringLiteral("  OnExibeMensagem( %1, %2, %3 )")
                .arg(Texto, NomeTerminalMensagemPW(Terminal), QString::number(Milissegundos)),
            true);
  QString t = Texto;
  // Only one leading carriage return is dropped, so the display does not open with an empty line;
  // the log above keeps it.
  if (t.startsWith(QLatin1Char('\r'))) t.remove(0, 1);
  if (OnExibeMensagem) OnExibeMensagem(t, Terminal, Milissegundos);
}

void TKvTEFPGWebAPI::ExibirQRCode(const QString& Texto) {
  GravarLog(QStringLiteral("  OnExibeQRCode( ") + Texto + QStringLiteral(" )"));
  if (OnExibeQRCode) OnExibeQRCode(Texto);
}

void TKvTEFPGWebAPI::AguardarPinPad(TKvTEFPGWebAPIOperacaoPinPad Operacao, bool& Cancelar) {
  // Reset on each call, so that only the handler's own answer can cancel.
  Cancelar = false;
  GravarLog(QStringLiteral("  OnAguardaPinPad( ") + NomeOperacaoPinPadPW(Operacao) + QStringLiteral(" )"));
  OnAguardaPinPad(Operacao, Cancelar);
  GravarLog(QStringLiteral("    Cancelado: ") + simNaoPW(Cancelar));
}
