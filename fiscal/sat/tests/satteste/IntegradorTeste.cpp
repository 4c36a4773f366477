// The test Integrador: watches an input folder, takes each command file once it has
// its .xml name, answers the MF-e methods through the test SAT device and writes the
// answer file (Identificador/Valor, IntegradorResposta/Codigo, Resposta/retorno)
// into the output folder, under a .tmp name first.
//
// Usage: integrador_teste <input> <output> <device folder> [life in seconds]
// The mode is read from <device folder>/integrador_modo before each file:
//   (none)       answer
//   naoPegar     leave the commands where they are
//   outraSessao  answer under another session number
//   erro         answer with Codigo "EE" and an Erro element
// It stops by itself: when <device folder>/parar appears, when its parent ends, or
// when its life runs out.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QXmlStreamReader>

#include <unistd.h>

#include <map>

#include "fiscal/sat/KvSATClass.h"
#include "fiscal/sat/tests/satteste/MotorSATTeste.h"
#include "platform/KvFiscalUtil.h"

namespace {

// A command as read from its file. The session stays -1 when the file has no Identificador/Valor,
// and the parameters are kept by name, a repeated name keeping its last value.
struct ComandoLido {
  int sessao = -1;
  QString metodo;
  std::map<QString, QString> parametros;
};

// Walks the XML with the path of open elements at hand, because the element Valor means two
// things: inside Identificador it is the session, inside Parametro the value of the parameter. The
// parent, the last but one entry of the path, decides.
ComandoLido lerComando(const QByteArray& xml) {
  ComandoLido c;
  QXmlStreamReader r(xml);
  // Keeps the last Nome until its Valor arrives, so within a Parametro the name has to come first.
  QString nome;
  QStringList caminho;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      caminho << r.name().toString();
      if (r.name() == QLatin1String("Metodo")) c.metodo = r.attributes().value(QStringLiteral("Nome")).toString();
      // readElementText also consumes the end tag, so no end event follows for the elements read
      // this way. Their path entry is removed by hand after the chain, while the other elements
      // take the continue and lose theirs at their own end event.
      if (r.name() == QLatin1String("Valor") && caminho.size() >= 2 && caminho.at(caminho.size() - 2) == QLatin1String("Identificador"))
        c.sessao = r.readElementText().toInt();
      else if (r.name() == QLatin1String("Nome") && caminho.size() >= 2 && caminho.at(caminho.size() - 2) == QLatin1String("Parametro"))
        nome = r.readElementText();
      else if (r.name() == QLatin1String("Valor") && caminho.size() >= 2 && caminho.at(caminho.size() - 2) == QLatin1String("Parametro"))
        c.parametros[nome] = r.readElementText();
      else
        continue;
      caminho.removeLast();
    } else if (r.isEndElement() && !caminho.isEmpty()) {
      caminho.removeLast();
    }
  }
  return c;
}

// The device function and its arguments for an MF-e method.
bool traduzir(const ComandoLido& c, QString& funcao, QStringList& args) {
  // A parameter that is absent reads as an empty string, and the device then judges it.
  auto p = [&c](const char* nome) {
    auto it = c.parametros.find(QString::fromLatin1(nome));
    return it == c.parametros.end() ? QString() : it->second;
  };
  // Each branch sets two things with one comma expression: the device's function name and its
  // arguments, in the same order as the library's functions pass them. A method that is not listed
  // returns false and gets the error answer.
  const QString& m = c.metodo;
  const QString codigo = p("codigoDeAtivacao");
  if (m == QLatin1String("AssociarAssinatura")) funcao = m, args = {codigo, p("cnpjValue"), p("assinaturaCNPJs")};
  else if (m == QLatin1String("AtivarMFe")) funcao = QStringLiteral("AtivarSAT"), args = {p("subComando"), codigo, p("CNPJ"), p("cUF")};
  else if (m == QLatin1String("AtualizarSoftwareMFe")) funcao = QStringLiteral("AtualizarSoftwareSAT"), args = {codigo};
  else if (m == QLatin1String("BloquearMFe")) funcao = QStringLiteral("BloquearSAT"), args = {codigo};
  else if (m == QLatin1String("DesbloquearMFe")) funcao = QStringLiteral("DesbloquearSAT"), args = {codigo};
  else if (m == QLatin1String("CancelarUltimaVenda")) funcao = m, args = {codigo, p("chave"), p("dadosCancelamento")};
  else if (m == QLatin1String("ComunicarCertificadoICPBRASIL")) funcao = m, args = {codigo, p("certificado")};
  else if (m == QLatin1String("ConfigurarInterfaceDeRedeMFE")) {
    QString dados = p("dadosConfiguracao");
    // Exactly one closing "|||" is cut, so "<config/>|||" reaches the device as "<config/>"; a
    // text without it passes unchanged.
    if (dados.endsWith(QLatin1String("|||"))) dados.chop(3);
    funcao = QStringLiteral("ConfigurarInterfaceDeRede"), args = {codigo, dados};
  } else if (m == QLatin1String("ConsultarNumeroSessao")) funcao = m, args = {codigo, p("cNumeroDeSessao")};
  else if (m == QLatin1String("ConsultarMFe")) funcao = QStringLiteral("ConsultarSAT");
  else if (m == QLatin1String("ConsultarStatusOperacionalMFE")) funcao = QStringLiteral("ConsultarStatusOperacional"), args = {codigo};
  else if (m == QLatin1String("EnviarDadosVenda")) funcao = m, args = {codigo, p("dadosVenda")};
  else if (m == QLatin1String("ExtrairLogs")) funcao = m, args = {codigo};
  else if (m == QLatin1String("TesteFimAFim")) funcao = m, args = {codigo, p("dadosVenda")};
  else if (m == QLatin1String("TrocarCodigoDeAtivacao"))
    funcao = m, args = {codigo, p("opcao"), p("novoCodigo"), p("confNovoCodigo")};
  else
    return false;
  return true;
}

// The file is closed before it gets its .xml name, so a program that waits for *.xml never reads
// half an answer.
void escreverResposta(const QString& pastaSaida, const QString& nome, const QString& xml) {
  const QString base = pastaSaida + QLatin1Char('/') + nome;
  QFile f(base + QStringLiteral(".tmp"));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  f.write(xml.toUtf8());
  f.close();
  QFile::rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".xml"));
}

// No mode file gives an empty string, which means the normal answer. Trimming lets the file end in
// a line break.
QString modoAtual(const QString& pastaEstado) {
  QFile f(pastaEstado + QStringLiteral("/integrador_modo"));
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  // The list includes the program's own name, so four entries are the three required arguments.
  if (a.size() < 4) return 2;
  const QString entrada = a.at(1), saida = a.at(2), estado = a.at(3);
  const int vida = a.size() > 4 ? a.at(4).toInt() : 120;
  // When the parent ends, the system gives this process another parent and getppid changes; the
  // loop then stops instead of leaving the process behind.
  const pid_t pai = getppid();
  const qint64 fim = QDateTime::currentMSecsSinceEpoch() + qint64(vida) * 1000;
  // The stop conditions are checked once per round, so commands already listed are still answered.
  while (QDateTime::currentMSecsSinceEpoch() < fim && getppid() == pai && !QFile::exists(estado + QStringLiteral("/parar"))) {
    QThread::msleep(20);
    const QString modo = modoAtual(estado);
    if (modo == QLatin1String("naoPegar")) continue;
    // Only finished names match: a command still under another extension is left for a later
    // round. They are taken in name order.
    const QFileInfoList arquivos = QDir(entrada).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : arquivos) {
      // Taken: moved out of the input folder before it is read.
      const QString tomado = estado + QStringLiteral("/tomado-") + info.fileName();
      // If the move fails the file is skipped, and the next round tries it again if it is still
      // there.
      if (!QFile::rename(info.absoluteFilePath(), tomado)) continue;
      QFile f(tomado);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const ComandoLido c = lerComando(f.readAll());
      f.close();
      QFile::remove(tomado);
      // In the mode outraSessao a command of session 123 is answered as 124, both in Identificador
      // and in the name of the answer file.
      const int sessaoResposta = modo == QLatin1String("outraSessao") ? c.sessao + 1 : c.sessao;
      QString xml = QStringLiteral("<Integrador><Identificador><Valor>%1</Valor></Identificador>").arg(sessaoResposta);
      QString funcao;
      QStringList args;
      // The mode is tested first, so under "erro" nothing is translated and the device is never
      // called.
      if (modo == QLatin1String("erro") || !traduzir(c, funcao, args)) {
        xml += QStringLiteral("<IntegradorResposta><Codigo>EE</Codigo><Valor>Erro</Valor></IntegradorResposta>"
                              "<Erro><Codigo>1</Codigo><Valor>Metodo %1 recusado pelo Integrador de teste</Valor></Erro>")
                   .arg(kvfiscal::EscaparXML(c.metodo));
      } else {
        // The parameter numeroSessao, when given, is the session the device sees and stores; the
        // answer's Identificador still follows the one of the command.
        const int sessaoSAT = c.parametros.count(QStringLiteral("numeroSessao"))
                                  ? c.parametros.at(QStringLiteral("numeroSessao")).toInt()
                                  : c.sessao;
        // The engine runs inside this process on the same state folder, so tests can prepare and
        // inspect the device as they do for the library.
        const QByteArray bytes = kvsatteste::Responder(estado, funcao, sessaoSAT, args);
        // Responder encodes its bytes by this same state entry, so they must be decoded by it too:
        // 1252, or else UTF-8 (65001).
        const int pagina = kvsatteste::LerEstado(estado).value(QStringLiteral("codificacao")).toString() ==
                                   QLatin1String("1252")
                               ? 1252
                               : 65001;
        xml += QStringLiteral("<IntegradorResposta><Codigo>AP</Codigo><Valor>Processado</Valor></IntegradorResposta>"
                              "<Resposta><retorno>%1</retorno></Resposta>")
                   .arg(kvfiscal::EscaparXML(KvSATDecodificar(bytes, pagina)));
      }
      xml += QStringLiteral("</Integrador>");
      // A ConsultarMFe of session 123 is answered in resposta-ConsultarMFe-123.xml.
      escreverResposta(saida, QStringLiteral("resposta-%1-%2").arg(c.metodo).arg(sessaoResposta), xml);
    }
  }
  return 0;
}
