/*
 * Turns what the NFC-e screen holds as text (typed fields, stored rows, the authority's answers)
 * into values, SQL or a refusal, through free functions that keep nothing between calls but
 * constant tables and patterns. A refusal beginning with ", " expects the nickname in front, and
 * optional out-pointers may be null. List statements are made in layers: CaudaFiltro gives the
 * tail and SqlLista sets the fixed columns before it. ColunaDoMovimento, ComMovimento and
 * TabelaDoMovimentoJuntado need the tables that JuncaoDoMovimento joins.
 * AcertaCentavosDoValorDaNota alone changes a note, in place.
 */
#include "fiscal/nfce/NFCeRegras.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include "platform/KvXmlAtributos.h"
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfcetela {

QString CodigoTributarioDigitado(const QString& codigo, bool simples) {
  return CodigoTributarioDoRegime(codigo, simples);
}

// A single digit gets its leading zero ("5" becomes "05"); anything else is only trimmed, so a
// blank stays empty.
QString CstContribuicaoDigitado(const QString& codigo) {
  const QString c = codigo.trimmed();
  return c.size() == 1 && c[0].isDigit() ? u'0' + c : c;
}

namespace {

// The month of issue as AAMM, empty when the text names no month.
QString mesEmissaoAAMM(const QString& Mes) {
  const QString t = Mes.trimmed();
  // Four bare digits are read year first: "2603" is March 2026, while "0326" would be month 26 and
  // is refused. MesEmissaoDigitadoMmAa puts the slash into a month typed first, so that the other
  // pattern reads it.
  static const QRegularExpression aamm(QStringLiteral("^(\\d\\d)(\\d\\d)$"));
  static const QRegularExpression mesAno(QStringLiteral("^(\\d{1,2})\\s*[/.-]\\s*(\\d\\d|\\d{4})$"));
  int mes = 0, ano = 0;
  if (const QRegularExpressionMatch m = aamm.match(t); m.hasMatch()) {
    ano = m.captured(1).toInt();
    mes = m.captured(2).toInt();
  } else if (const QRegularExpressionMatch m = mesAno.match(t); m.hasMatch()) {
    mes = m.captured(1).toInt();
    // Either year length ends as two digits: "3/2026" and "03/26" both give "2603".
    ano = m.captured(2).toInt() % 100;
  }
  // A text that matched neither pattern still has mes at 0 and leaves here too.
  if (mes < 1 || mes > 12) return {};
  return QString::asprintf("%02d%02d", ano, mes);
}

// A paper note's reference read by its kind's models (the first one for a
// blank model) and named as its kind in the refusal.
NotaPapelReferenciada notaReferenciada(const QString& Modelo, const QString& Serie, const QString& Numero,
                                       const QString& Mes, const QString& Tipo, int Padrao, int Outro) {
  // The checks run in the order model, series, number, month, and the first that fails writes
  // Recusa. An empty Recusa means the reference was accepted.
  NotaPapelReferenciada r;
  const QString modelo = Modelo.trimmed(), serie = Serie.trimmed();
  // A blank model or series has a default (Padrao and 0), but a text that is no whole number gives
  // an empty optional and is refused below. The number has no default.
  const std::optional<qint64> m = modelo.isEmpty() ? std::optional<qint64>(Padrao) : InteiroDoTexto(modelo);
  const std::optional<qint64> s = serie.isEmpty() ? std::optional<qint64>(0) : InteiroDoTexto(serie);
  const std::optional<qint64> n = InteiroDoTexto(Numero.trimmed());
  const QString qual = QStringLiteral("o documento referenciado ") + Tipo + QStringLiteral(" de número [") +
                       Numero.trimmed() + QStringLiteral("] tem ");
  const QString modelos = QString::asprintf("%02d ou %02d", Padrao, Outro);
  // The test for a missing value must come before the dereference; the same holds for the series
  // and the number below. Padrao also tells the two kinds apart in the wording.
  if (!m || (*m != Padrao && *m != Outro))
    r.Recusa = qual + QStringLiteral("o modelo [") + modelo + QStringLiteral("], ") +
               (Padrao == 1 ? QStringLiteral("uma nota fiscal em papel") : QStringLiteral("uma nota de produtor")) +
               QStringLiteral(" é do modelo ") + modelos +
               QStringLiteral(": corrija-o nos documentos de referência, a nota não foi gerada!");
  else if (!s || *s < 0 || *s > 999)
    r.Recusa = qual + QStringLiteral("a série [") + serie +
               QStringLiteral("], que não é um número de 0 a 999: corrija-a nos documentos de referência, a nota não "
                              "foi gerada!");
  else if (!n || *n < 1 || *n > 999999999)
    r.Recusa = qual + QStringLiteral("um número que não vai de 1 a 999999999: corrija-o nos documentos de referência, a "
                                     "nota não foi gerada!");
  else if (r.AAMM = mesEmissaoAAMM(Mes); r.AAMM.isEmpty())
    r.Recusa = qual + QStringLiteral("o mês de emissão [") + Mes.trimmed() +
               QStringLiteral("], que não é um mês e ano (mm/aa): corrija-o nos documentos de referência, a nota não "
                              "foi gerada!");
  else {
    // Filled only when every check passed. The ranges above make the casts exact: 999999999 fits
    // an int.
    r.Modelo = int(*m);
    r.Serie = int(*s);
    r.Numero = int(*n);
  }
  return r;
}

}  // namespace

NotaPapelReferenciada NotaPapelDaReferencia(const QString& Modelo, const QString& Serie, const QString& Numero,
                                            const QString& MesEmissao) {
  return notaReferenciada(Modelo, Serie, Numero, MesEmissao, QStringLiteral("Nota Fiscal"), 1, 2);
}

NotaPapelReferenciada NotaProdutorDaReferencia(const QString& Modelo, const QString& Serie, const QString& Numero,
                                               const QString& MesEmissao) {
  // A blank model becomes 4 here, and 1 is accepted as well.
  return notaReferenciada(Modelo, Serie, Numero, MesEmissao, QStringLiteral("Nota Fiscal de Produtor"), 4, 1);
}

// "0326" becomes "03/26". A text whose first two digits are no month, such as "2603", comes back
// as typed and is later read year first.
QString MesEmissaoDigitadoMmAa(const QString& Mes) {
  static const QRegularExpression mmaa(QStringLiteral("^\\s*(0[1-9]|1[0-2])(\\d\\d)\\s*$"));
  const QRegularExpressionMatch m = mmaa.match(Mes);
  return m.hasMatch() ? m.captured(1) + u'/' + m.captured(2) : Mes;
}

// Only blanks and dots are dropped; a letter or another sign stays in the result, where a check of
// the key can still find it.
QString ChaveReferenciaDigitada(const QString& Chave) {
  QString t;
  for (const QChar c : Chave)
    if (!c.isSpace() && c != u'.') t += c;
  return t;
}

// Characters 21 and 22 of an access key are the document's model, and 57 is the CT-e. A key too
// short to have them gives false.
bool ChaveDeCTe(const QString& Chave) { return SoNumeros(Chave).mid(20, 2) == u"57"; }

QString TextoMovimentoExcluido(const QString& Numero, const QString& Consequencia) {
  return QStringLiteral(", o movimento [") + Numero +
         QStringLiteral("] não existe mais (foi excluído em outra estação): ") + Consequencia + QStringLiteral(" !!!");
}

// Returns a condition with named parameters and the values to bind to them. Both sides are brought
// to the same form, trimmed and with the CNPJ as digits alone, so "12.345" and "12345" in a CNPJ
// compare equal. A null series, model or CNPJ counts as empty; a null numeronf matches nothing.
BuscaNotaPapel NotaPapelJaReferenciada(const QString& Numero, const QString& Serie, const QString& Modelo,
                                       const QString& Cnpj) {
  return {QStringLiteral("trim(numeronf)=:nf and trim(coalesce(serie,''))=:serie and trim(coalesce(modelo,''))=:modelo "
                         "and regexp_replace(coalesce(cnpj,''),'[^0-9]','')=:cnpj"),
          {{QStringLiteral("nf"), Numero.trimmed()},
           {QStringLiteral("serie"), Serie.trimmed()},
           {QStringLiteral("modelo"), Modelo.trimmed()},
           {QStringLiteral("cnpj"), SoNumeros(Cnpj)}}};
}

// The wording is a fragment that fits the campo place of TextoCodigoForaDaTabela, after "ele está
// com".
QString CampoCstContribuicao(const QString& imposto, bool doItem) {
  if (doItem) return QStringLiteral("o código CST do ") + imposto;
  return QStringLiteral("o código CST padrão do ") + imposto + QStringLiteral(" das configurações gerais");
}

QString TextoCodigoForaDaTabela(const QString& produto, const QString& campo, const QString& codigo) {
  return QStringLiteral("Verifique o item de código interno [") + produto + QStringLiteral("] ele está com ") + campo +
         QStringLiteral(" [") + codigo + QStringLiteral("] que não existe na tabela! Operação abortada!");
}

QString LogradouroDestinatario(const QString& tipo, const QString& endereco) {
  const QString t = tipo.simplified(), e = endereco.simplified();
  if (t.isEmpty()) return e;
  if (e.isEmpty()) return {};
  // The type is not repeated when the address already starts with it: "Rua" and "rua das Flores"
  // give "rua das Flores". The blank after the type matters: "Rua" and "Ruas Novas" still give
  // "Rua Ruas Novas".
  if (e.startsWith(t + u' ', Qt::CaseInsensitive) || e.compare(t, Qt::CaseInsensitive) == 0) return e;
  return t + u' ' + e;
}

const char* const MensagemPeriodo =
    ", quando escolher o período defina o início e fim para prosseguir ou deixe os dois campos de data em branco!";

namespace {

// A LIKE pattern of typed text: the apostrophe and the backslash taken as
// themselves (the backslash is LIKE's escape too, so it is doubled first).
QString padrao(const QString& antes, const QString& texto, const QString& depois) {
  QString t = texto;
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return EntreAspas(antes + t + depois);
}

}  // namespace

// Gives a quoted moment, or the bare word null for a text that is no date; CaudaFiltro compares
// with that exact word to refuse the period.
QString MomentoDoPeriodoSql(const QString& Texto, bool Fim) {
  bool hora = false;
  const QDateTime d = DataHoraDigitada(Texto, &hora);
  if (!d.isValid()) return QStringLiteral("null");
  // Taken to the minute, as the field is typed.
  const QDateTime minuto(d.date(), QTime(d.time().hour(), d.time().minute()));
  // The end is a limit to be compared with "<", so it is moved past the last moment wanted. An end
  // of 05/03/2026 14:30 gives 14:31:00 and keeps the whole minute; without an hour it gives
  // 2026-03-06 00:00:00 and keeps the whole day.
  const QDateTime limite = !Fim ? minuto : hora ? minuto.addSecs(60) : QDateTime(d.date().addDays(1), QTime(0, 0));
  return EntreAspas(limite.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// Unlike CaudaFiltro, this takes a period with one side open: a date not typed leaves its QVariant
// null and is no error. An invalid start returns before Ate is touched, so the values count only
// when the answer is empty.
QString DiasDoPeriodoDosCupons(const QString& Inicio, const QString& Fim, QVariant& De, QVariant& Ate) {
  const auto dia = [](const QString& Texto, QVariant& Valor) {
    // Cleared first, so neither a blank nor an invalid date leaves an earlier value behind.
    Valor = QVariant();
    if (DataNaoDigitada(Texto)) return true;
    const QDate d = DataDigitadaDiaMesAno(Texto);
    if (d.isValid()) Valor = d.toString(QStringLiteral("yyyy-MM-dd"));
    return d.isValid();
  };
  if (!dia(Inicio, De)) return QStringLiteral(", a data inicial do período não é válida, verifique!");
  if (!dia(Fim, Ate)) return QStringLiteral(", a data final do período não é válida, verifique!");
  return {};
}

// An accepted filter always has a " where ", so an empty result means a refusal. The caller must
// stop there: nfcemenu::SqlOrdenado, for one, takes an empty tail as every row. On success erro is
// not cleared.
QString CaudaFiltro(const FiltroLista& f, QString* erro) {
  // Only a field left wholly empty asks nothing: a date typed in part (" 5/03/2026",
  // "00/03/2026") is read whole or refused, never its period dropped and all listed.
  const bool inicio = !DataNaoDigitada(f.EmissaoInicio), fim = !DataNaoDigitada(f.EmissaoFim);
  // One date without the other is refused before either is read.
  if (inicio != fim) {
    if (erro) *erro = QString::fromUtf8(MensagemPeriodo);
    return {};
  }
  const QString de = inicio ? MomentoDoPeriodoSql(f.EmissaoInicio, false) : QString(),
                ate = fim ? MomentoDoPeriodoSql(f.EmissaoFim, true) : QString();
  // With both dates invalid, the message names the start.
  if (de == u"null" || ate == u"null") {
    if (erro)
      *erro = de == u"null" ? QStringLiteral(", a data de emissão inicial informada não é válida, verifique!")
                            : QStringLiteral(", a data de emissão final informada não é válida, verifique!");
    return {};
  }
  QStringList condicoes;
  // The movement number, the state and the customer match from their beginning, the note number
  // anywhere: "123" finds note "000123" but not movement "000123". The company must be equal.
  if (!f.NumeroMovimento.isEmpty())
    condicoes << QStringLiteral("danfe.numero like ") + padrao(QString(), f.NumeroMovimento, QStringLiteral("%"));
  if (!f.Status.isEmpty())
    condicoes << QStringLiteral("danfe.autorizacao like ") + padrao(QString(), f.Status, QStringLiteral("%"));
  if (!f.Empresa.isEmpty()) condicoes << QStringLiteral("danfe.empresa=") + EntreAspas(f.Empresa);
  if (!f.NotaFiscal.isEmpty())
    condicoes << QStringLiteral("danfe.notafiscal like ") +
                     padrao(QStringLiteral("%"), f.NotaFiscal, QStringLiteral("%"));
  if (!f.Cliente.isEmpty())
    condicoes << QStringLiteral("danfe.cliente like ") + padrao(QString(), f.Cliente, QStringLiteral("%"));
  QString cond;
  for (int i = 0; i < condicoes.size(); ++i)
    cond += (i ? QStringLiteral(" and ") : QString()) + condicoes[i] + QStringLiteral(" \n\r");
  const QString tipo = QStringLiteral("danfe.tiponfcnfe='NFC'");
  // The period is that of the movement, so the sale and the service order are both joined. The
  // table without a row gives nulls, which satisfy no comparison, and the other decides; a
  // register row with neither drops out. The dates are put in by arg before the typed conditions
  // are joined on, so a "%1" typed in a filter is not taken for a place marker.
  if (inicio) {
    return QStringLiteral(
               " left join venda on danfe.empresa=venda.empresa and danfe.numero=venda.numero\r\n"
               " left join    os on danfe.empresa=   os.empresa and danfe.numero=   os.numero\r\n"
               " where ((venda.emissao>=%1 and venda.emissao<%2)\r\n"
               "   or (os.emissao>=%1 and os.emissao<%2)) and ")
               .arg(de, ate) +
           (cond.isEmpty() ? tipo : cond + QStringLiteral(" and ") + tipo) + QStringLiteral("\r\n");
  }
  if (!cond.isEmpty()) return QStringLiteral(" where ") + cond + QStringLiteral(" and ") + tipo;
  return QStringLiteral(" where ") + tipo;
}

QString ColunasLista() {
  // Only the register's own columns (the joins of a date filter add the
  // movements'), and not its XML, read by recno when needed.
  return QStringLiteral(
      "danfe.recno,danfe.numero,danfe.notafiscal,danfe.cliente,danfe.autorizacao,danfe.empresa,danfe.danfe,"
      "danfe.ambiente,danfe.tiponfcnfe,danfe.nRegDPEC,danfe.DhRegDPEC,danfe.QtTentou");
}

// Left joins keep the register row whichever table holds its movement, and even when neither does;
// ComMovimento is the condition that drops the latter. The blanks at both ends let the text stand
// directly between "from danfe" and "where".
QString JuncaoDoMovimento() {
  return QStringLiteral(" left join venda on venda.empresa=danfe.empresa and venda.numero=danfe.numero left join os "
                        "on os.empresa=danfe.empresa and os.numero=danfe.numero ");
}

// The sale wins when both tables have the movement. The name goes into the statement as it is and
// must exist in both tables, since both sides of the if are named.
QString ColunaDoMovimento(const char* coluna) {
  return QStringLiteral("if(venda.recno is null,os.%1,venda.%1)").arg(QLatin1String(coluna));
}

QString ComMovimento() { return QStringLiteral("(venda.recno is not null or os.recno is not null)"); }

// Uses the same test as ColunaDoMovimento, so the table named is the one its columns came from.
QString TabelaDoMovimentoJuntado() { return QStringLiteral("if(venda.recno is null,'os','venda')"); }

// The tail may start with a join, a where or an order by; the blank before it is already there.
QString SqlLista(const QString& cauda) {
  return QStringLiteral("select ") + ColunasLista() + QStringLiteral(" from danfe ") + cauda;
}

QString SqlListaReferenciaveis() {
  return SqlLista(QStringLiteral("where tiponfcnfe='NFC' order by notafiscal desc limit 0,50"));
}

QString SqlListaDocumento(const QString& empresa, const QString& numero) {
  return SqlLista(QStringLiteral("where empresa=%1 and numero=%2 and tiponfcnfe='NFC'")
                      .arg(EntreAspas(empresa), EntreAspas(numero)));
}

// The first match wins. "Pendente Autorização" does not hold the word AUTORIZADO and so reaches
// the pending test. A text that matches nothing, an empty one included, is shown as pending.
Figura FiguraDoStatus(const QString& autorizacao) {
  const QString s = MaiusculoSemAspas(autorizacao);
  if (s.contains(QLatin1String("AUTORIZADO"))) return Figura::Emitida;
  if (s.contains(QLatin1String("PENDENTE"))) return Figura::Pendente;
  if (s.contains(QLatin1String("DPEC")) || s.contains(QLatin1String("FSDA"))) return Figura::Contingencia;
  if (s.contains(QLatin1String("CANCELADA"))) return Figura::Cancelada;
  return Figura::Pendente;
}

QString LegendaDaFigura(Figura f) {
  switch (f) {
    case Figura::Emitida:
      return QStringLiteral("Emitida");
    case Figura::Contingencia:
      return QStringLiteral("Contingência");
    case Figura::Pendente:
      return QStringLiteral("Pendente de Autorização");
    case Figura::Cancelada:
      return QStringLiteral("Cancelada");
  }
  return {};
}

// A known status sets both texts, with an empty one where it has nothing to say, so 0 clears the
// two and 4 clears the progress. An unknown status returns false and leaves both as they were.
bool TextoDoStatus(int status, QString* texto, QString* progresso) {
  QString t, p;
  switch (status) {
    case 0:
      break;
    case 1:
      t = QStringLiteral("Verificando Status do serviço aguarde...");
      break;
    case 2:
      t = QStringLiteral("Enviando dados da NFe...");
      p = QStringLiteral("Enviando dados Sefaz. (1)");
      break;
    case 3:
      t = QStringLiteral("Recebendo dados da NFe...");
      p = QStringLiteral("Recebendo dados sefaz...");
      break;
    case 4:
      t = QStringLiteral("Consultando NFe...");
      break;
    case 5:
      t = QStringLiteral("Enviando cancelamento de NFe...");
      break;
    case 6:
      t = QStringLiteral("Enviando pedido de Inutilização...");
      break;
    case 7:
      t = QStringLiteral("Consultando Recibo de Lote...");
      break;
    default:
      return false;
  }
  if (texto) *texto = t;
  if (progresso) *progresso = p;
  return true;
}

// Each entry is a question whose "yes" aborts, put in the order they are to be asked; an empty
// list means nothing to ask. focaUltima becomes true only when the last one is about a CST that
// takes no ICMS rate.
QStringList PerguntasCodigoTributario(const ItemTributario& i, const QString& apelido, bool* focaUltima) {
  QStringList q;
  if (focaUltima) *focaUltima = false;
  const QString inicio = apelido + QStringLiteral(", você está utilizando o código [") + i.Cfop;
  // An empty CFOP gives a null character, which equals none of the digits below.
  const QChar d = i.Cfop.isEmpty() ? QChar() : i.Cfop.at(0);
  if ((d == u'1' || d == u'2' || d == u'3') && i.TpNF != u"0")
    q << inicio + QStringLiteral(
                      "] que não é utilizado para documentos de saída. A CFOP que começam com 1,2 ou 3 é destinado a "
                      "entrada de mercadorias! Deseja abortar o processo?");
  else if ((d == u'5' || d == u'6' || d == u'7') && i.TpNF != u"1")
    q << inicio + QStringLiteral(
                      "] que não é utilizado para documentos de Entrada. A CFOP que começam com 5,6 ou 7 é destinado a "
                      "saída de mercadorias! Deseja abortar o processo?");
  // Only a three-character code is examined, and its last two characters decide: "060" is tested
  // as "60".
  if (i.Cst.size() == 3) {
    // With ICMS at 18 and ICMS-ST at 12 the withheld value would come out negative, hence the
    // question.
    if (i.Icms > 0 && i.IcmsSt > 0 && i.CalcularIcmsRetido && i.IcmsSt < i.Icms)
      q << apelido + QStringLiteral(
                         ", o percentual do ICMS está maior que a do ICMS-ST desta forma quando calcular o retido ICMS "
                         "retido o valor será negativo. Deseja abortar o processo?");
    const QString codigo = i.Cst.right(2);
    if (QStringList{"30", "40", "50", "60"}.contains(codigo) && !i.TextoIcms.isEmpty() && !i.Modelo65) {
      q << apelido + QStringLiteral(" , o produto ") + i.Produto + QStringLiteral(" está utilizando o CST ") + i.Cst +
               QStringLiteral(
                   " que não usa aliquota de ICMS. Em caso de dúvida consulte o seu contador para maiores "
                   "informações ! Deseja abortar o processo?");
      if (focaUltima) *focaUltima = true;
    }
  }
  return q;
}

RecusaFormaEmissao RecusaFormaEmissaoNFCe(int forma) {
  // A form outside these four has no name and gets an empty refusal, meaning it may be used.
  const char* nome = forma == 2 ? "SCAN" : forma == 5 ? "SVC-AN" : forma == 6 ? "SVC-RS" : forma == 7 ? "SVC-SP" : nullptr;
  if (!nome) return {};
  const QString n = QLatin1String(nome);
  return {QStringLiteral(", a NFC-e não pode ser emitida em contingência ") + n +
              QStringLiteral(", que a Sefaz aceita só para a NF-e: escolha na configuração da NFC-e a emissão normal "
                             "ou off-line!"),
          QStringLiteral("Contingência ") + n};
}

// When the tags are not found in order, resultado keeps what it had, so a caller must pass it
// empty to tell. An empty content does overwrite it.
void ExtractBetweenTags(const QString& texto, const QString& abre, const QString& fecha, QString& resultado) {
  const int a = texto.indexOf(abre, 0, Qt::CaseInsensitive);
  const int f = texto.indexOf(fecha, 0, Qt::CaseInsensitive);
  // The last test covers tags that overlap: "ab" and "b" in the text "ab" would ask mid for a
  // length of -1, which takes everything to the end.
  if (a < 0 || f < 0 || a >= f || a + abre.size() > f) return;
  resultado = texto.mid(a + abre.size(), f - a - abre.size());
}

// Copies the document token by token with indentation. Whatever cannot be read through comes back
// exactly as it was given, never half written. The added blanks change the content, so a signature
// made over the original does not cover the result.
QString XmlFormatado(const QString& xml) {
  // Asked before the reader sees the text; a non-empty answer gives the document back unformatted.
  if (!kv::ExcessoDeAtributosXml(QStringView(xml)).isEmpty()) return xml;
  QXmlStreamReader r(xml);
  QString saida;
  QXmlStreamWriter w(&saida);
  w.setAutoFormatting(true);
  while (!r.atEnd()) {
    r.readNext();
    if (r.hasError()) return xml;
    // The old indentation is dropped, or it would add to the writer's own.
    if (r.isWhitespace()) continue;
    if (r.isStartElement()) {
      // Names, prefixes and declarations as the document has them (the writer's
      // own namespace handling would rename the prefixes).
      w.writeStartElement(r.qualifiedName().toString());
      for (const QXmlStreamNamespaceDeclaration& d : r.namespaceDeclarations())
        w.writeAttribute(d.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + d.prefix().toString(),
                         d.namespaceUri().toString());
      for (const QXmlStreamAttribute& a : r.attributes()) w.writeAttribute(a.qualifiedName().toString(), a.value().toString());
    } else if (r.isEndElement()) {
      w.writeEndElement();
    } else if (r.isCharacters()) {
      // Text is escaped again on writing; a CDATA section comes out as ordinary escaped text.
      w.writeCharacters(r.text().toString());
    } else if (!r.isStartDocument() || !r.documentVersion().isEmpty()) {
      // Comments, instructions and the like pass as they are. The start of the document is written
      // only when the original had an XML declaration, recognised by its version, so none is
      // added.
      w.writeCurrentToken(r);
    }
  }
  return saida.trimmed();
}

// 42 gives "000042"; from a million on the number is written in full.
QString NumeroNotaMovimento(qint64 n) { return n < 1000000 ? CompletaZeros(n, 6) : QString::number(n); }

bool SistemaDeCaixa(const QString& sistemaAtivo, bool comSardeno) {
  const QString s = sistemaAtivo.toUpper();
  const QString lista = (comSardeno ? QStringLiteral("Sardeno,") : QString()) +
                        QStringLiteral("Pet,Frente de Caixa,Temeri,Virir,Oficina,Durudud,Brisvel");
  // The name is looked for as a part of the list's text, so the empty name must be ruled out:
  // every text contains it.
  return !s.isEmpty() && lista.toUpper().contains(s);
}

// Any type other than the two named gets the general set, the one with the access key.
QString ColunasReferencia(const QString& tipo) {
  if (tipo == u"Notas Fiscais de Produtor")
    return QStringLiteral(
        "tipo,serie as Série,numeronf NF,modelo as Modelo,uf as UF,mesemis as Ano_Mês_Emissão,cnpj as CNPJ,"
        "inscestadual as Insc_Estadual");
  if (tipo == u"Cupons Fiscais Vinculado")
    return QStringLiteral("tipo as Tipo,modelo as Modelo,numecf as ECF,numcoo as COO");
  return QStringLiteral(
      "Tipo,chvacesso as Chave,serie as série,numero as Número,modelo,uf as UF,mesemis as Mês_Ano_Emissão,cnpj as "
      "CNPJ");
}

// "12/34" with six digits becomes "001234". A text with anything but digits and slashes returns
// false and stays as typed; a blank one is accepted and stays unchanged.
bool FormataNumeroReferencia(QString& texto, int digitos) {
  QString t = texto;
  t.remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
  t = t.trimmed();
  static const QRegularExpression soDigitos(QStringLiteral("^[0-9]*$"));
  if (!soDigitos.match(t).hasMatch()) return false;
  if (!t.isEmpty()) texto = CompletaZeros(t.toLongLong(), digitos);
  return true;
}

// Check digits are tested first, then the room in the list, then the length, and the first failure
// is the one told. digitos is written only when the entry is accepted. With ten already in the
// list, an eleventh is refused.
QString RecusaAutXml(const QString& entrada, const QStringList& lista, QString* digitos) {
  const QString d = SoNumeros(entrada);
  const QString digito = QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!");
  if (d.size() == 14 && !ValidaCnpj(d)) return digito;
  if (d.size() == 11 && !ValidaCpf(d)) return digito;
  if (lista.size() >= 10) return QStringLiteral(", número máximo de 10 registros!");
  if (d.size() != 11 && d.size() != 14)
    return QStringLiteral(", somente CNPJ ou CPF devem ser informados nesse campo!");
  if (digitos) *digitos = d;
  return {};
}

bool ColunaNumericaTransporte(const char* coluna) {
  return qstrcmp(coluna, "TransQtde") == 0 || qstrcmp(coluna, "TransPesoBruto") == 0 ||
         qstrcmp(coluna, "TransPesoLiquido") == 0;
}

QString NumeroTransporteParaTela(const QString& guardado) {
  bool ok = false;
  const double x = guardado.trimmed().toDouble(&ok);
  return ok ? FormatFloat(QStringLiteral("0.####"), x) : guardado;
}

NumeroDigitado NumeroDoTransporte(const QString& texto, int casas) {
  // A field left blank is a valid zero, not a refusal; ValorDaTela does the same with two places.
  if (texto.trimmed().isEmpty()) return {true, 0, {}};
  return LeNumeroDigitado(texto, {casas, 999999999.9999, false});
}

NumeroDigitado ValorDaTela(const QString& texto) {
  if (texto.trimmed().isEmpty()) return {true, 0, {}};
  return LeNumeroDigitado(texto, {2, 999999999.99, false});
}

// Each pair is the typed text and the caption used in the message. The first refused value ends
// the search and its position is returned, so the screen can point at the field.
ValorRecusado RecusaValoresDaTela(const QString& Apelido, const std::vector<std::pair<QString, QString>>& valores) {
  for (int i = 0; i < int(valores.size()); ++i)
    if (const NumeroDigitado n = ValorDaTela(valores[size_t(i)].first); !n.Valido)
      return {i, TextoNumeroRecusado(Apelido, valores[size_t(i)].second, n)};
  return {};
}

QString NumeroSorteadoDaNota(const QString& sorteado) {
  const std::optional<qint64> n = InteiroDoTexto(sorteado);
  // Thrown rather than read as 0, which would give the note the number "000000".
  if (!n) throw EDatabaseError(QStringLiteral("Numeração da nota: número sorteado inválido [%1]").arg(sorteado));
  return CompletaZeros(*n, 6);
}

QStringList SiglasUF() {
  // Ordered by the states' names, not by the codes (AP stands before AM), so a binary search by
  // code would not work here.
  return {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
}

namespace {
// The authorities' texts come with or without accents ("Rejeicao", "Rejeição").
QString semAcento(const QString& erro) { return RemoveAcentos(erro).toLower(); }
}  // namespace

QDateTime MomentoContingencia(const QString& texto) {
  const QString t = texto.trimmed();
  // The forms with seconds come first, and a form must match the whole text. The first that fits
  // decides: a year before 2000 then counts as no moment and the later forms are not tried.
  for (const char* f : {"dd/MM/yyyy HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm"}) {
    const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
    if (d.isValid()) return d.date().year() >= 2000 ? d : QDateTime();
  }
  // Midnight, as the database's text gives it: the day alone.
  for (const char* f : {"dd/MM/yyyy", "yyyy-MM-dd"}) {
    const QDate d = QDate::fromString(t, QLatin1String(f));
    if (d.isValid()) return d.year() >= 2000 ? QDateTime(d, QTime(0, 0)) : QDateTime();
  }
  return {};
}

// "2026-03-05 14:30" gives "05/03/2026 14:30:00", and a day alone gets 00:00:00. An unreadable
// text gives an empty one.
QString TextoMomentoContingencia(const QString& texto) {
  const QDateTime d = MomentoContingencia(texto);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// Returns the key of the note already registered, taken from the rejection's text, but only when
// that note was issued offline. All the words must be there, in any order, after accents and
// capitals are removed.
QString ChaveDuplicidadeOffline(const QString& erro) {
  const QString m = semAcento(erro);
  for (const char* p : {"rejeicao", "duplicidade", "diferenca", "chave", "chnfe"})
    if (!m.contains(QLatin1String(p))) return {};
  const int i = m.indexOf(QLatin1String("[chnfe:"));
  if (i < 0) return {};
  const QString chave = m.mid(i + 7).trimmed().left(44);
  // Exactly 44 digits are required. The 35th is the form of emission, where 9 is the NFC-e's
  // offline contingency; a key with another form gives an empty result.
  if (chave.size() != 44 || SoNumeros(chave) != chave || chave.at(34) != u'9') return {};
  return chave;
}

// "Rejeição: ... [nItem:3]" gives 3. Zero stands for no item: the mark is missing, has no closing
// bracket, or holds no positive number.
int ItemDaRejeicao(const QString& erro) {
  const QString m = semAcento(erro);
  if (!m.contains(QLatin1String("rejeicao")) || !m.contains(QLatin1String("nitem"))) return 0;
  const int i = m.indexOf(QLatin1String("nitem:"));
  if (i < 0) return 0;
  const int j = m.indexOf(u']', i);
  if (j < 0) return 0;
  return std::max(0, m.mid(i + 6, j - i - 6).trimmed().toInt());
}

const std::vector<std::pair<const char*, const char*>>& ImagensBotoes() {
  static const std::vector<std::pair<const char*, const char*>> imagens = {
      {"btnCriarEnviar", "NfeGerar"},     {"btnVisualizarNfe", "NfeGerarPrevia"},
      {"btnStatusServ", "NfeStatus"},     {"btnConsultar", "NfeConsulta"},
      {"btnInutilizar", "NfeInutilizar"}, {"btnCancNF", "NfeCancelar"},
      {"btnImprimir", "PeqImprimir"},     {"DanfExportar", "NfeGerarXml"},
      {"ImEmail", "NfeEnviarEmail"},      {"DanfEnviaContingencia", "NfeEnviarContingencia"},
      {"BtnConfigurar", "PeqConfigurar"}, {"DanfFiltroOff", "PeqFiltroOff"},
      {"DanfFiltroOn", "PeqFiltroOn"},    {"ImExcluir", "PeqExcluir"},
      {"SelecionarSaida", "PeqSair"},     {"ImCancelarEnvioLote", "PeqCancelaVenda"},
  };
  return imagens;
}

// The values are paths with their folder, while ImagensBotoes gives bare image names, so the two
// tables cannot be read the same way.
const std::vector<std::pair<const char*, const char*>>& ImagensBotoesPaineis() {
  static const std::vector<std::pair<const char*, const char*>> imagens = {
      {"FiltroSiga", "\\btn\\PeqSiga1.bmp"},       {"FiltroSaida", "\\btn\\PeqSair1.bmp"},
      {"BtnSaida", "\\btn\\PeqSair1.bmp"},         {"btnSalvarConfig", "\\bmp\\gravar.bmp"},
      {"btnSalvarProxy", "\\bmp\\gravar.bmp"},     {"btnSalvarDanfe", "\\bmp\\gravar.bmp"},
      {"BtSalvarTransporte", "\\bmp\\gravar.bmp"},
  };
  return imagens;
}

QString TextoCertificado(const QString& razao, const QString& serie, const QString& emissor, const QDate& validade) {
  return QStringLiteral("Razão Social: ") + razao + QStringLiteral("\r\nSérie Certificado: ") + serie +
         QStringLiteral("\r\n") + emissor + QStringLiteral("\r\nValidade: ") +
         validade.toString(QStringLiteral("dd/MM/yy"));
}

bool LeNumerosDaPagina(const std::vector<NumeroDaPagina>& campos, const QString& apelido, std::vector<double>* valores,
                       QString* controle, QString* recusa) {
  // Collected apart and handed over at the end, so a refusal leaves the caller's values as they
  // were. The results keep the order of campos.
  std::vector<double> lidos;
  for (const NumeroDaPagina& c : campos) {
    const NumeroDigitado n = LeNumeroDigitado(c.Texto, c.Limites);
    if (!n.Valido) {
      if (controle) *controle = QLatin1String(c.Controle);
      if (recusa) *recusa = TextoNumeroRecusado(apelido, QString::fromUtf8(c.Legenda), n);
      return false;
    }
    lidos.push_back(n.Valor);
  }
  if (valores) *valores = std::move(lidos);
  return true;
}

LimitesNumero LimitesCasasDanfe() {
  LimitesNumero l;
  l.Casas = 0;
  l.Maximo = MaximoCasasDanfe;
  l.Negativo = true;
  return l;
}

// For a validity of 15/03 the warning starts on 06/03, since on 05/03 the tenth day is the 15th
// itself and not past it. An expired certificate warns too; an invalid date never does.
bool CertificadoVencendo(const QDate& validade, const QDate& hoje) {
  return validade.isValid() && hoje.addDays(10) > validade;
}

QString AvisoVencimentoCertificado(const QString& apelido, const QDate& validade) {
  return apelido +
         QStringLiteral(", Verifique o vencimento do certificado selecionado! O vencimento está para o dia ") +
         validade.toString(QStringLiteral("dd/MM/yy")) + u'.';
}

BaseImportacao IcmsImportacao(double total, double parcela, double ipi, double outros, const QString& tipo,
                              double aliquota, double mva, double reducaoST, double aliquotaST) {
  BaseImportacao r;
  double base = total + parcela + ipi + outros;
  // Outside these types the tax is part of its own base: 820 at 18 % gives 820 / 82 * 100 = 1000
  // and an ICMS of 180. In them the base stays 820 and the ICMS is 147.60. A rate of 100 or more
  // would divide by zero or turn the sign, so the base becomes 0.
  if (!QStringList{"2", "F", "8"}.contains(tipo.trimmed())) base = aliquota < 100 ? base / (100 - aliquota) * 100 : 0;
  // Each value at the cent once, half a cent up, its binary noise forgiven: 18 %
  // of 2,75 is 0,50, where the double product (0,4949...) came to 0,49.
  const auto centavo = [](double v) { return double(DinheiroDoCalculo(v)); };
  r.Base = centavo(base);
  r.Icms = centavo(aliquota * base / 100);
  if (mva > 0 && aliquotaST > 0) {
    // mva enters as a factor and reducaoST as a percentage: a base of 1000 with mva 0.4 gives
    // 1400, and a reduction of 10 leaves 1260.
    double st = base + base * mva;
    st -= st * reducaoST / 100;
    r.BaseST = centavo(st);
    r.IcmsST = centavo(aliquota * st / 100 - aliquota * base / 100);
  }
  return r;
}

QString NomeSemPasta(const QString& nome) {
  QString n = nome;
  // The separators go before the double dots: "./." first becomes "..", which is then removed. The
  // result may be empty.
  n.remove(u'/');
  n.remove(u'\\');
  n.remove(QStringLiteral(".."));
  return n.trimmed();
}

// Makes the note's parts add up to vNF when rounding left them a few cents apart. vNF itself is
// not changed; the last item and the total take the same difference, so the two stay in step.
void AcertaCentavosDoValorDaNota(TNFe& Nfe) {
  if (Nfe.det.Count() == 0) return;
  TICMSTot& t = Nfe.total.ICMSTot;
  auto r2 = [](double v) { return ArredondaDuasCasas(v); };
  const double partes =
      r2(double(t.vProd) - double(t.vDesc) + double(t.vST) + double(t.vFCPST) + double(t.vFrete) + double(t.vSeg) +
         double(t.vOutro) + double(t.vII) + double(t.vIPI) + double(t.vIPIDevol));
  const double sobra = r2(partes - r2(double(t.vNF)));
  // At most one cent per item is taken as rounding: with three items 0.03 is settled and 0.05 is
  // left alone. The 0.001 absorbs the noise of the doubles.
  if (sobra == 0 || std::abs(sobra) > 0.01 * Nfe.det.Count() + 0.001) return;
  TProd& ultimo = Nfe.det.GetItem(Nfe.det.Count() - 1)->prod;
  // Parts of 10.01 against a vNF of 10.00 add 0.01 to the discount. Parts of 9.99 take 0.01 from
  // it, if the last item has that much.
  if (sobra > 0 || double(ultimo.vDesc) + 0.001 >= -sobra) {
    ultimo.vDesc = r2(double(ultimo.vDesc) + sobra);
    t.vDesc = r2(double(t.vDesc) + sobra);
  } else {
    // Reached when the discount would fall below zero; sobra is negative here, so subtracting it
    // raises vOutro.
    ultimo.vOutro = r2(double(ultimo.vOutro) - sobra);
    t.vOutro = r2(double(t.vOutro) - sobra);
  }
}

}  // namespace nfcetela
