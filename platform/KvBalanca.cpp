/*
 * Talks to a serial scale: it opens the port, sends the model's request and gathers bytes until
 * they hold a whole answer or the time runs out. LePeso hands its entire buffer to
 * InterpretaBalanca after each arrival, so the parser keeps no state between calls. Ativar must
 * come before LePeso, which replaces the stored code and raw answer.
 */
#include "platform/KvBalanca.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSerialPort>

#include "platform/KvAbort.h"

namespace {

constexpr char ENQ = 0x05, STX = 0x02, ETX = 0x03, CR = 0x0D;

// The status a scale writes in place of the digits; 1 for digits.
int codigoDosCaracteres(const QByteArray& campo) {
  // A 0 means neither a weight nor a known status, and the frame readers then pass over the field.
  // One differing character is enough: "IIIII" gives -1 but "II0II" gives 0.
  if (campo.isEmpty()) return 0;
  bool digitos = true;
  for (const char c : campo)
    if (c < '0' || c > '9') digitos = false;
  if (digitos) return 1;
  if (campo.count('I') == campo.size()) return -1;
  if (campo.count('N') == campo.size()) return -2;
  if (campo.count('S') == campo.size()) return -10;
  return 0;
}

// STX + n characters + ETX, after any noise.
bool quadroStx(const QByteArray& r, int largura, double& peso, int& codigo, int& consumidos) {
  for (int inicio = r.indexOf(STX); inicio >= 0; inicio = r.indexOf(STX, inicio + 1)) {
    // The frame may still be arriving, so the caller must read more: with a width of 5 a frame
    // takes 7 bytes. This test also keeps the at() below inside the buffer.
    if (r.size() < inicio + largura + 2) return false;
    if (r.at(inicio + largura + 1) != ETX) continue;  // a broken frame: look for the next start
    const QByteArray campo = r.mid(inicio + 1, largura);
    const int c = codigoDosCaracteres(campo);
    if (c == 0) continue;
    codigo = c;
    peso = c == 1 ? campo.toDouble() / 1000.0 : 0;
    // Noise counts too: one stray byte, STX, "01250" and ETX give 1 + 5 + 2 = 8 bytes and 1.25 kg.
    consumidos = inicio + largura + 2;
    return true;
  }
  return false;
}

}  // namespace

QString DispositivoSerial(const QString& Porta) {
  const QString p = Porta.trimmed();
  static const QRegularExpression com(QStringLiteral("^(?:COM)?(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = com.match(p);
  // "COM3" gives /dev/ttyS2; qMax raises a 0 to 1, so the device number does not fall below 0.
  if (m.hasMatch()) return QStringLiteral("/dev/ttyS") + QString::number(qMax(1, m.captured(1).toInt()) - 1);
  return p;
}

QByteArray PedidoBalanca(TModeloBalanca Modelo) {
  if (Modelo == TModeloBalanca::Magellan) return QByteArray("W") + CR;
  return QByteArray(1, ENQ);
}

bool InterpretaBalanca(TModeloBalanca Modelo, const QByteArray& Recebido, double& Peso, int& Codigo, int& Consumidos) {
  switch (Modelo) {
    case TModeloBalanca::Toledo2180:
      return quadroStx(Recebido, 6, Peso, Codigo, Consumidos);
    case TModeloBalanca::Urano: {
      static const QRegularExpression linha(QStringLiteral("PESO ([LI]): *(-?)(\\d+),(\\d{3}) *kg\\r\\n"));
      const QRegularExpressionMatch m = linha.match(QString::fromLatin1(Recebido));
      if (!m.hasMatch()) return false;
      // Latin-1 maps each byte to one character, so this match position is also a byte count.
      Consumidos = int(m.capturedEnd(0));
      // The motion mark is tested before the sign, so an unsettled negative weight reports -1, not
      // -2.
      if (m.captured(1) == QLatin1String("I")) {
        Codigo = -1;
        Peso = 0;
      } else if (m.captured(2) == QLatin1String("-")) {
        Codigo = -2;
        Peso = 0;
      } else {
        Codigo = 1;
        Peso = QString(m.captured(3) + u'.' + m.captured(4)).toDouble();
      }
      return true;
    }
    case TModeloBalanca::Magellan: {
      for (int inicio = Recebido.indexOf('W'); inicio >= 0; inicio = Recebido.indexOf('W', inicio + 1)) {
        const int fim = Recebido.indexOf(CR, inicio);
        if (fim < 0) return false;
        const int c = codigoDosCaracteres(Recebido.mid(inicio + 1, fim - inicio - 1));
        // The CR ends this frame, so its length is checked here: "W01250" CR passes with 5
        // characters, while a shorter or longer field sends the search on to the next W.
        if (fim - inicio - 1 != 5 || c == 0) continue;
        Codigo = c;
        Peso = c == 1 ? Recebido.mid(inicio + 1, 5).toDouble() / 1000.0 : 0;
        Consumidos = fim + 1;
        return true;
      }
      return false;
    }
    case TModeloBalanca::Nenhuma:
      return false;
    default:
      return quadroStx(Recebido, 5, Peso, Codigo, Consumidos);
  }
}

TKvBAL::TKvBAL() = default;
TKvBAL::~TKvBAL() { Desativar(); }

void TKvBAL::Ativar() {
  Desativar();
  porta_ = std::make_unique<QSerialPort>();
  porta_->setPortName(DispositivoSerial(Porta));
  porta_->setBaudRate(Velocidade);
  porta_->setDataBits(QSerialPort::Data8);
  porta_->setParity(QSerialPort::NoParity);
  porta_->setStopBits(QSerialPort::OneStop);
  porta_->setFlowControl(QSerialPort::NoFlowControl);
  if (!porta_->open(QIODevice::ReadWrite)) {
    // The text must be taken before reset() destroys the port object that supplies it.
    const QString erro = porta_->errorString();
    porta_.reset();
    throw EKvErro(QStringLiteral("Não foi possível abrir a porta da balança ") + DispositivoSerial(Porta) +
                  QStringLiteral(": ") + erro);
  }
}

void TKvBAL::Desativar() {
  if (porta_) porta_->close();
  porta_.reset();
}

bool TKvBAL::Ativo() const { return porta_ && porta_->isOpen(); }

double TKvBAL::LePeso(int TempoLimiteMs) {
  if (!Ativo()) throw EKvErro(QStringLiteral("A balança não está ativa."));
  porta_->clear(QSerialPort::Input);  // an answer left from before is not this one
  porta_->write(PedidoBalanca(Modelo));
  porta_->waitForBytesWritten(TempoLimiteMs);
  QByteArray recebido;
  QElapsedTimer relogio;
  relogio.start();
  // Cleared before the wait, so a time-out or a port failure leaves code 0 and no old answer.
  codigo_ = 0;
  resposta_.clear();
  double peso = 0;
  for (;;) {
    const qint64 resta = TempoLimiteMs - relogio.elapsed();
    if (resta <= 0) break;
    if (porta_->bytesAvailable() == 0 && !porta_->waitForReadyRead(int(resta))) {
      if (porta_->error() != QSerialPort::NoError && porta_->error() != QSerialPort::TimeoutError)
        throw EKvErro(QStringLiteral("Falha na porta da balança: ") + porta_->errorString());
      continue;
    }
    recebido += porta_->readAll();
    int consumidos = 0, codigo = 0;
    if (InterpretaBalanca(Modelo, recebido, peso, codigo, consumidos)) {
      codigo_ = codigo;
      resposta_ = recebido.left(consumidos);
      break;
    }
  }
  if (codigo_ != 1) peso = 0;
  // Without a weight the event gets -1 but the caller gets 0, so UltimoCodigo is what tells an
  // empty scale from a failed reading.
  if (OnLePeso) OnLePeso(codigo_ == 1 ? peso : -1, resposta_);
  return peso;
}
