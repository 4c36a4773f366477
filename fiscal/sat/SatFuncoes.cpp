/*
 * Turns what a SAT device reports into text for the window and handles the certificate and XML
 * texts. The functions share no state: each works from its arguments, and two of them also touch a
 * file. Failure is told in two ways: reading the certificate returns an empty text and fills the
 * optional reason, while writing the temporary XML throws. GravaXmlTemporarioSat writes exactly
 * the text it receives, so indentation reaches the file only when the caller has passed the XML
 * through XmlLegivelSat first.
 */
#include "fiscal/sat/SatFuncoes.h"
#include "platform/KvGravaArquivo.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include "platform/KvXmlAtributos.h"
#include <QXmlStreamWriter>
#include <stdexcept>

#include "common/core/UntFuncoesGenericas_Data.h"
#include "platform/KvArquivos.h"
#include "platform/KvLeArquivo.h"

QString TextoStatusOperacionalSat(const TKvSATStatus& s) {
  // 0 is the unset date, shown blank instead of as the calendar's day zero.
  const auto dataHora = [](TDateTime d) { return d == 0 ? QString() : DataHoraParaTexto(d); };
  const auto data = [](TDateTime d) { return d == 0 ? QString() : DataParaTexto(d); };
  return QStringList{QStringLiteral("NSERIE.........: ") + s.NSERIE,
                     QStringLiteral("LAN_MAC........: ") + s.LAN_MAC,
                     QStringLiteral("STATUS_LAN.....: ") + TextoStatusLan(s.STATUS_LAN),
                     QStringLiteral("NIVEL_BATERIA..: ") + TextoNivelBateria(s.NIVEL_BATERIA),
                     QStringLiteral("MT_TOTAL.......: ") + s.MT_TOTAL,
                     QStringLiteral("MT_USADA.......: ") + s.MT_USADA,
                     QStringLiteral("DH_ATUAL.......: ") + dataHora(s.DH_ATUAL),
                     QStringLiteral("VER_SB.........: ") + s.VER_SB,
                     QStringLiteral("VER_LAYOUT.....: ") + s.VER_LAYOUT,
                     QStringLiteral("ULTIMO_CFe.....: ") + s.ULTIMO_CFe,
                     QStringLiteral("LISTA_INICIAL..: ") + s.LISTA_INICIAL,
                     QStringLiteral("LISTA_FINAL....: ") + s.LISTA_FINAL,
                     QStringLiteral("DH_CFe.........: ") + dataHora(s.DH_CFe),
                     QStringLiteral("DH_ULTIMA......: ") + dataHora(s.DH_ULTIMA),
                     QStringLiteral("CERT_EMISSAO...: ") + data(s.CERT_EMISSAO),
                     QStringLiteral("CERT_VENCIMENTO: ") + data(s.CERT_VENCIMENTO),
                     QStringLiteral("ESTADO_OPERACAO: ") + TextoEstadoOperacao(s.ESTADO_OPERACAO)}
      .join(QStringLiteral("\r\n"));
}

bool CodigoAtivacaoTrocado(int codigoDeRetorno) { return codigoDeRetorno == 18000 || codigoDeRetorno == 1800; }

QString TextoCertificadoSat(const QString& Arquivo, QString* Erro) {
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (Erro) *Erro = f.errorString();
    return {};
  }
  // A certificate is a few kilobytes: a file chosen by mistake (a backup, a
  // log) is refused before it is read whole, logged and sent to the device.
  qint64 tamanho = 0;
  const std::optional<QByteArray> lido = kv::LeAteOLimite(f, TamanhoMaximoCertificadoSat, &tamanho);
  if (!lido) {
    if (Erro) *Erro = kv::TextoAcimaDoLimite(Arquivo, tamanho, TamanhoMaximoCertificadoSat);
    return {};
  }
  // The lines are rebuilt so that the line ends of the file do not matter: "a\r\nb\n\n" gives "a"
  // and "b", returned as "a\r\nb". Blank lines in the middle stay; those at the end go.
  QStringList linhas = QString::fromUtf8(*lido).split(u'\n');
  for (QString& l : linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  // A file of blank lines also ends here, with an empty result and Erro untouched.
  return linhas.join(QStringLiteral("\r\n"));
}

QString GravaXmlTemporarioSat(const QString& Nome, const QString& Xml) {
  const QString arquivo = CaminhoPrograma(QStringLiteral("\\") + Nome + QStringLiteral("-temp.xml"));
  QString motivo;
  // toStdString encodes as UTF-8, so whoever catches this must decode what() as UTF-8 to keep the
  // accents.
  if (!GravaArquivoInteiro(arquivo, Xml.toUtf8(), &motivo))
    throw std::runtime_error(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, motivo).toStdString());
  return arquivo;
}

QString XmlLegivelSat(const QString& Xml) {
  // A text no parser should be held by is shown as it came.
  if (!kv::ExcessoDeAtributosXml(QStringView(Xml)).isEmpty()) return Xml;
  QString saida;
  QXmlStreamReader r(Xml);
  QXmlStreamWriter w(&saida);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  while (!r.atEnd()) {
    r.readNext();
    // Blank text between tags is dropped, or the old indentation would mix with the writer's. An
    // element that holds just blanks comes out empty.
    if (r.isWhitespace()) continue;
    w.writeCurrentToken(r);
  }
  // A parse error may show up halfway, when saida already holds part of the document; the original
  // is returned instead of that part.
  return r.hasError() ? Xml : saida;
}
