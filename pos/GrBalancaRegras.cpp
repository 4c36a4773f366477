/*
 * Turns the settings texts into a scale setup and runs the weighing. A reading returns nothing:
 * the scale's event stores the weight in PesoLiquido, and the capture loop looks there to decide
 * whether to read again, ask or stop. Configura must come before CapturaPeso, which relies on the
 * stored model text and the installed event.
 */
#include "pos/GrBalancaRegras.h"

#include <QThread>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvAbort.h"
#include "platform/KvSysUtils.h"

TModeloBalanca ModeloBalancaConfigurado(const QString& Modelo) {
  const auto tem = [&](const char* s) { return Modelo.contains(QLatin1String(s)); };
  if (tem("Filizola") || tem("Elgin")) return TModeloBalanca::Filizola;
  // Must be tested before "Toledo", which this text also contains.
  if (tem("Toledo2180")) return TModeloBalanca::Toledo2180;
  if (tem("Toledo")) return TModeloBalanca::Toledo;
  if (tem("Urano")) return TModeloBalanca::Urano;
  if (tem("LucasTec")) return TModeloBalanca::LucasTec;
  if (tem("Magna")) return TModeloBalanca::Magna;
  if (tem("Magellan")) return TModeloBalanca::Magellan;
  return TModeloBalanca::Generica;
}

int VelocidadeBalanca(const QString& Modelo, int Indice, int Atual) {
  if (Modelo.contains(QLatin1String("Toledo"))) {
    static const int toledo[] = {2400, 4800, 9600};
    return Indice >= 0 && Indice <= 2 ? toledo[Indice] : Atual;
  }
  static const int outras[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000};
  // Index 2 gives 4800 here but 9600 for Toledo; index 8, like any other outside the table, gives
  // 57600.
  return Indice >= 0 && Indice <= 7 ? outras[Indice] : 57600;
}

TCapturaBalanca::TCapturaBalanca() {
  Pausa = [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
}

void TCapturaBalanca::Configura(const QString& ModeloTexto, const QString& Porta, int IndiceVelocidade) {
  // Stored even for models that open no port, because CapturaPeso tests this text.
  Modelo = ModeloTexto;
  if (!Modelo.contains(QStringLiteral("Genérica"))) return;
  if (Bal.Ativo()) Bal.Desativar();
  Bal.Modelo = ModeloBalancaConfigurado(Modelo);
  Bal.Velocidade = VelocidadeBalanca(Modelo, IndiceVelocidade, Bal.Velocidade);
  Bal.Porta = Porta.trimmed().startsWith(u'/') ? Porta : QStringLiteral("COM") + Porta.trimmed();
  // The handler holds this object's address, so the object must stay in place while the scale is
  // active.
  Bal.OnLePeso = [this](double peso, const QByteArray&) { LePeso(peso); };
  Bal.Ativar();
}

void TCapturaBalanca::mostra(double peso) {
  PesoLiquido = peso;
  TextoPeso = peso == -1 ? QStringLiteral("-1") : FormatFloat(QStringLiteral("##0.000"), peso);
  if (Mostra) Mostra(TextoPeso);
}

void TCapturaBalanca::LePeso(double Peso) {
  const double peso = ArredondaValor(Peso, 3);
  // A negative reading is stored as 0, which keeps -1 free to mean that the user gave up.
  mostra(peso < 0 ? 0 : peso);
  if (Peso >= 0) return;
  QString aviso;
  switch (Bal.UltimoCodigo()) {
    case -10:
      aviso = QStringLiteral("Sobrepeso !");
      break;
    case -2:
      aviso = QStringLiteral("Peso Negativo !");
      break;
    case -1:
      aviso = QStringLiteral("Peso Instavel ! \r\n Tente Nova Leitura");
      break;
    default:
      aviso = QStringLiteral("TimeOut !\r\n Coloque o produto sobre a Balança!");
  }
  MostraMensagem(aviso, QStringLiteral("Alerta"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
}

void TCapturaBalanca::le(int TempoLimiteMs, bool recupera) {
  try {
    Bal.LePeso(TempoLimiteMs);
  } catch (const EKvErro&) {
    if (!recupera) return;
    try {
      Bal.Desativar();
    } catch (const EKvErro&) {
    }
    // Recovery only reopens the port after the pause; reading again is left to the caller.
    Pausa(2000);
    try {
      Bal.Ativar();
    } catch (const EKvErro&) {
    }
  }
}

void TCapturaBalanca::CapturaPeso(const QString& Apelido, const QString& Produto, int TempoLimiteMs) {
  // Clears the previous weight first, or the loop below would take it for a new one.
  mostra(0);
  if (!Modelo.contains(QStringLiteral("Genérica"))) return;
  le(TempoLimiteMs, true);
  if (PesoLiquido == 0) le(TempoLimiteMs, true);
  while (PesoLiquido == 0) {
    if (MostraMensagem(Apelido + QStringLiteral(", produto [") + Produto +
                           QStringLiteral("] precisa ser pesado deseja que tente conectar com a balança ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM")) {
      mostra(-1);
      return;
    }
    le(TempoLimiteMs, false);
  }
}
