/*
 * Drives a serial GSM modem with one command at a time. comando stores the callback in fim_,
 * writes the line and starts the timer; chegou collects the port's bytes and recognises the prompt
 * or the final answer; termina clears the state and runs the callback. A set fim_ is what marks
 * the modem as busy. The waiting variants run a nested event loop around the same path.
 */
#include "platform/KvSms.h"

#include <QEventLoop>
#include <QHash>
#include <QSerialPort>
#include <QTimer>

#include "platform/KvAbort.h"
#include "platform/KvBalanca.h"
#include "platform/KvPortasSerie.h"

namespace {

constexpr char CtrlZ = 0x1A;
constexpr unsigned char EscGsm = 0x1B;

// The GSM 7-bit default alphabet and its extension table. The code 0x1A (Ctrl-Z,
// which ends the text) and the escape code are never sent as characters.
const QHash<char32_t, QByteArray>& alfabetoGsm() {
  static const QHash<char32_t, QByteArray> a = [] {
    static const char32_t basico[128] = {
        U'@', U'£', U'$',  U'¥', U'è', U'é', U'ù', U'ì', U'ò', U'Ç', U'\n', U'Ø', U'ø', U'\r', U'Å', U'å',
        U'Δ', U'_', U'Φ',  U'Γ', U'Λ', U'Ω', U'Π', U'Ψ', U'Σ', U'Θ', 0,     0,    U'Æ', U'æ',  U'ß', U'É',
        U' ', U'!', U'"',  U'#', U'¤', U'%', U'&', U'\'', U'(', U')', U'*',  U'+', U',', U'-',  U'.', U'/',
        U'0', U'1', U'2',  U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':',  U';', U'<', U'=',  U'>', U'?',
        U'¡', U'A', U'B',  U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J',  U'K', U'L', U'M',  U'N', U'O',
        U'P', U'Q', U'R',  U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z',  U'Ä', U'Ö', U'Ñ',  U'Ü', U'§',
        U'¿', U'a', U'b',  U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j',  U'k', U'l', U'm',  U'n', U'o',
        U'p', U'q', U'r',  U's', U't', U'u', U'v', U'w', U'x', U'y', U'z',  U'ä', U'ö', U'ñ',  U'ü', U'à'};
    QHash<char32_t, QByteArray> m;
    // The position in the table is the code to send. "@" has code 0, so its value is one zero
    // byte, not an empty array.
    for (int i = 0; i < 128; ++i)
      if (basico[i]) m.insert(basico[i], QByteArray(1, char(i)));
    const std::pair<char32_t, char> extensao[] = {{U'^', 0x14}, {U'{', 0x28}, {U'}', 0x29}, {U'\\', 0x2F},
                                                  {U'[', 0x3C}, {U'~', 0x3D}, {U']', 0x3E}, {U'|', 0x40},
                                                  {U'€', 0x65}};
    for (const auto& [c, codigo] : extensao) m.insert(c, QByteArray(1, char(EscGsm)) + codigo);
    return m;
  }();
  return a;
}

}  // namespace

TKvSMS::TKvSMS(QObject* parent) : QObject(parent), tempo_(new QTimer(this)) {
  tempo_->setSingleShot(true);
  connect(tempo_, &QTimer::timeout, this, [this] {
    termina(false, QStringLiteral("o modem não respondeu em %1 segundos").arg(ATTimeOut / 1000));
  });
}

TKvSMS::~TKvSMS() { Desativar(); }

bool TKvSMS::Ativo() const { return porta_ && porta_->isOpen(); }

bool TKvSMS::Ocupado() const { return static_cast<bool>(fim_); }

void TKvSMS::Ativar() {
  if (Ativo()) return;
  // The port stays local until it is open, so a failed opening leaves porta_ empty and Ativo()
  // false.
  auto p = std::make_unique<QSerialPort>();
  p->setPortName(DispositivoSerial(Porta));
  p->setBaudRate(Velocidade > 0 ? Velocidade : 9600);
  p->setDataBits(QSerialPort::Data8);
  p->setParity(QSerialPort::NoParity);
  p->setStopBits(QSerialPort::OneStop);
  p->setFlowControl(QSerialPort::NoFlowControl);
  if (!p->open(QIODevice::ReadWrite))
    throw EKvErro(QStringLiteral("não foi possível abrir a porta ") + Porta + QStringLiteral(": ") + p->errorString());
  porta_ = std::move(p);
  connect(porta_.get(), &QSerialPort::readyRead, this, [this] { chegou(); });
  // Each command waits for its OK before the next is written. A refusal or timeout closes the port
  // and throws, which ends the loop.
  for (const char* linha : {"AT", "ATE0", "AT+CMGF=1", "AT+CSCS=\"GSM\""}) esperaAtivacao(QByteArray(linha));
}

void TKvSMS::esperaAtivacao(const QByteArray& Linha) {
  QEventLoop laco;
  bool feito = false, ok = false;
  QString texto;
  comando(Linha, false, [&](bool o, const QString& t) {
    feito = true;
    ok = o;
    texto = t;
    laco.quit();
  });
  // comando can answer before it returns, when the port is closed or another command waits.
  // Quitting a loop that has not started has no effect, so entering it then would block.
  if (!feito) laco.exec();
  if (!ok) {
    Desativar();
    throw EKvErro(QStringLiteral("o modem não aceitou ") + QString::fromLatin1(Linha) + QStringLiteral(": ") + texto);
  }
}

void TKvSMS::Desativar() {
  // Ends the waiting command first, so that its caller gets an answer instead of waiting for a
  // port that is gone.
  if (fim_) termina(false, QStringLiteral("o modem foi desativado"));
  if (porta_) {
    porta_->disconnect(this);
    porta_->close();
    porta_.reset();
  }
}

// Precondition: an open port and no command waiting; otherwise Fim runs at once with the reason
// and the running command is not disturbed.
void TKvSMS::comando(const QByteArray& Linha, bool EsperaPrompt, Resposta Fim) {
  if (!Ativo()) return Fim(false, QStringLiteral("o modem não está ativo"));
  if (fim_) return Fim(false, QStringLiteral("o modem está ocupado com outra mensagem"));
  fim_ = std::move(Fim);
  recebido_.clear();
  enviado_ = Linha;
  esperaPrompt_ = EsperaPrompt;
  porta_->write(Linha + '\r');
  tempo_->start(ATTimeOut);
}

void TKvSMS::chegou() {
  recebido_ += porta_->readAll();
  // With no command waiting, such as after a timeout, late bytes are dropped so that they cannot
  // pass for the answer to the next command.
  if (!fim_) {
    recebido_.clear();
    return;
  }
  if (esperaPrompt_) {
    // The prompt has no line end, so it is searched for in the raw bytes, which may arrive in
    // pieces.
    if (!recebido_.contains("> ")) return;
    esperaPrompt_ = false;
    recebido_.clear();
    porta_->write(aposPrompt_ + CtrlZ);
    // Restarts the timer, giving the final answer a full ATTimeOut of its own after the text is
    // written.
    tempo_->start(ATTimeOut);
    return;
  }
  // Handles complete lines and leaves a partial one in recebido_ for the next call. Lines that are
  // neither OK nor an error, such as "+CMGS: n", are passed over.
  for (qsizetype i = recebido_.indexOf('\n'); i >= 0 && fim_; i = recebido_.indexOf('\n')) {
    const QByteArray linha = recebido_.left(i).trimmed();
    recebido_.remove(0, i + 1);
    if (linha.isEmpty() || linha == enviado_) continue;
    if (linha == "OK") return termina(true, QString());
    if (linha == "ERROR" || linha.startsWith("+CMS ERROR") || linha.startsWith("+CME ERROR"))
      return termina(false, QString::fromLatin1(linha));
  }
}

void TKvSMS::termina(bool Ok, const QString& Texto) {
  tempo_->stop();
  // The callback is moved out and the state cleared before it runs, so it can start the next
  // command itself. A moved-from std::function has an unspecified value, hence the explicit
  // nullptr.
  Resposta f = std::move(fim_);
  fim_ = nullptr;
  enviado_.clear();
  esperaPrompt_ = false;
  if (f) f(Ok, Texto);
}

void TKvSMS::EnviaSMS(const QString& Numero, const QString& Texto, FimEnvio Fim) {
  QString numero;
  // Keeps the digits and a plus sign that comes before them, so "+55 (11)" becomes "+5511".
  for (QChar c : Numero)
    if (c.isDigit() || (c == u'+' && numero.isEmpty())) numero += c;
  if (numero.isEmpty()) return Fim(false, QStringLiteral("número de telefone vazio"));
  // Checked here as well as in comando, because the next line would otherwise replace the text
  // that a running send has yet to write after its prompt.
  if (fim_) return Fim(false, QStringLiteral("o modem está ocupado com outra mensagem"));
  aposPrompt_ = TextoGsm(Texto);
  comando("AT+CMGS=\"" + numero.toLatin1() + '"', true,
          [Fim = std::move(Fim)](bool Ok, const QString& Erro) { Fim(Ok, Ok ? QString() : Erro); });
}

void TKvSMS::EnviaSMSEspera(const QString& Numero, const QString& Texto) {
  QEventLoop laco;
  bool feito = false, ok = false;
  QString erro;
  EnviaSMS(Numero, Texto, [&](bool o, const QString& e) {
    feito = true;
    ok = o;
    erro = e;
    laco.quit();
  });
  if (!feito) laco.exec();
  if (!ok) throw EKvErro(erro);
}

QStringList TKvSMS::PortasDisponiveis() {
  QStringList l;
  for (const QString& p : PortasSeriePresentes()) {
    QSerialPort s(p);
    // Opening is the test: a device that is present but cannot be opened now is left out of the
    // list.
    if (!s.open(QIODevice::ReadWrite)) continue;
    s.close();
    l << p;
  }
  return l;
}

QByteArray TKvSMS::TextoGsm(const QString& Texto) {
  const QHash<char32_t, QByteArray>& a = alfabetoGsm();
  QByteArray r;
  // Works on whole code points, so a character stored as a surrogate pair yields one "?" and not
  // two.
  for (char32_t c : Texto.toUcs4()) {
    auto i = a.constFind(c);
    if (i == a.constEnd()) {
      // Without its accent (ã, õ, ê, í ... are not in the alphabet).
      const QString base = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
      // The decomposed form starts with the base letter, so "ã" is looked up again as "a".
      i = base.isEmpty() ? a.constEnd() : a.constFind(base.at(0).unicode());
    }
    r += i == a.constEnd() ? QByteArray("?") : i.value();
  }
  return r;
}
