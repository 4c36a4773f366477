/*
 * Turns plain values (form numbers, error texts, status codes, XML text) into decisions, display
 * texts and file names. Nothing here keeps state between calls beyond constant lists and patterns,
 * so the functions need no set order. Several build on each other: ClasseErroEnvio ends with
 * ErroDeDuplicidade, and both export names pass through NomeArquivoSeguro. The status words are
 * plain strings: EstadoDoBackup writes "Autorizado" and "Cancelada" and ImprimeSemPerguntar
 * compares against the same spelling, so a wording must change in both.
 */
#include "fiscal/nfe/NfeEmissaoRegras.h"

#include <QRegularExpression>

#include "fiscal/nfce/NFCeRegras.h"
#include "common/core/EntradasDoDocumento.h"

namespace nfetela {

DespachoEmissao DespachoDaForma(int forma, bool scan) {
  // The comma added to the number makes the search match a whole list entry: 5 becomes "5," and is
  // found, 15 becomes "15," and is not. An entry added to the list needs its own trailing comma.
  if (QStringLiteral("0,5,6,7,").contains(QString::number(forma) + u',')) return DespachoEmissao::Online;
  if (forma == 4) return DespachoEmissao::Fsda;
  // Form 2 without the scan flag falls through to Nada, as do 1, 3, 8 and unknown numbers.
  if (forma == 2 && scan) return DespachoEmissao::Scan;
  return DespachoEmissao::Nada;
}

int FormaContingenciaDoEstado(const QString& uf) {
  // The states whose notes the SVC-RS takes in contingency; every other one goes to the SVC-AN.
  static const QStringList svcRs = {QStringLiteral("AM"), QStringLiteral("BA"), QStringLiteral("CE"),
                                    QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MS"),
                                    QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PE"),
                                    QStringLiteral("PI"), QStringLiteral("PR")};
  // Blanks and case do not matter, " pr " gives 6. An empty or unknown state gives 5.
  return svcRs.contains(uf.trimmed().toUpper()) ? 6 : 5;
}

// Every number but 6 is named SVCAN, so this only makes sense on a result of
// FormaContingenciaDoEstado.
QString NomeContingencia(int forma) { return forma == 6 ? QStringLiteral("SVCRS") : QStringLiteral("SVCAN"); }

QString ExplicaRecusaEsquema(const QString& erro, const QMap<int, QString>& itens) {
  // Captures: 1 the tag path, 2 the code before the slash, 3 the field name, 4 its description in
  // brackets, 5 the message. The lazy last group with the optional dot before the end drops a
  // final period, so the one appended below is not doubled.
  static const QRegularExpression alerta(
      QStringLiteral("TAG:(.*?) ID:([^/\\s]*)/([^(\\s]+)\\(([^)]*)\\) - (.*?)\\.?$"));
  static const QRegularExpression item(QStringLiteral("<det nItem=\"(\\d+)\">"));
  QStringList linhas;
  for (const QString& l : erro.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = alerta.match(l.trimmed());
    // Lines that are not alerts are left out of the result once at least one alert is found.
    if (!m.hasMatch()) continue;
    // The item is sought only in the tag path. An alert outside a det element has none, and its
    // text starts at "campo".
    const QRegularExpressionMatch i = item.match(m.captured(1));
    const QString campo = m.captured(4).trimmed().isEmpty()
                              ? m.captured(3)
                              : m.captured(3) + QStringLiteral(" (") + m.captured(4).trimmed() + u')';
    QString texto;
    if (i.hasMatch()) {
      const int n = i.captured(1).toInt();
      texto = QStringLiteral("Item ") + QString::number(n) +
              (itens.contains(n) ? QStringLiteral(" [") + itens.value(n) + u']' : QString()) + QStringLiteral(", ");
    }
    // The header's example, with item 2 mapped to "10 - Leite", becomes "Item 2 [10 - Leite],
    // campo CST (Código da Situação Tributária): nenhum valor informado."
    texto += QStringLiteral("campo ") + campo + QStringLiteral(": ") + m.captured(5).trimmed().toLower() + u'.';
    linhas << texto;
  }
  if (linhas.isEmpty()) return erro;
  return QStringLiteral("A nota não foi aceita pelo leiaute da NF-e, corrija:\r\n") +
         linhas.join(QStringLiteral("\r\n"));
}

bool ErroDeDuplicidade(const QString& erro) { return erro.toLower().contains(QLatin1String("duplicidade")); }

ErroEnvio ClasseErroEnvio(const QString& m) {
  // The first match wins, so the order of the tests matters: a text holding both "100245" and
  // "duplicidade" is Devolucao.
  if (m.contains(QLatin1String("100245")) || m.toLower().contains(QLatin1String("secure channel support")))
    return ErroEnvio::Devolucao;
  // The number alone is not enough: without the stem "denega", a "100253" text goes on to the
  // duplicate test.
  if (m.contains(QLatin1String("100253")) && m.toLower().contains(QLatin1String("denega"))) return ErroEnvio::Denegacao;
  if (ErroDeDuplicidade(m)) return ErroEnvio::Duplicidade;
  return ErroEnvio::Outro;
}

bool NotaDenegada(int c) { return c == 110 || c == 205 || c == 301 || c == 302; }

QString TextoDenegacaoCadastral() {
  // Starts in mid-sentence: the caller supplies the opening words.
  return QStringLiteral(
      "destinatário da operação estejam com algum tipo de irregularidade \r\ncadastral na SEFAZ.\r\nSão situações "
      "da inscrição estadual que ensejam a denegação de uso da NF-e:\r\n• I.E. Suspensa;\r\n• I.E. Cancelada;\r\n"
      "• I.E. Baixada;\r\n• I.E. Em Processo de Baixa.");
}

QString TextoRemontaDuplicidade() {
  return QStringLiteral(
      "O erro acima acontece quando houver tentativa de gerar uma nota que já exista na base da Sefaz!\r\nNeste "
      "momento tentarei remontar os dados do XML, caso todos os dados de emissão sejam iguais ao contido na sefaz "
      "haverá sucesso, caso contrário verifique consultando diretamente na sefaz, acessando o site e comparando os "
      "dados manualmente!");
}

QString TextoFsda() {
  // Ends in a colon and a blank, ready for the folder path to be appended.
  return QStringLiteral(
      "FS-DA - Contingência com uso do Formulário de Segurança para impressão de Documento Auxiliar do Documento "
      "Fiscal eletrônico – FS-DA – é um modelo operacional similar ao modelo operacional da contingência com uso de "
      "Formulário de Segurança – FS, A única diferença é a substituição do FS pelo FS-DA. O FS-DA foi criado para "
      "aumentar a capilaridade dos pontos de venda do Formulário de Segurança com a criação da figura do "
      "estabelecimento distribuidor do FS-DA que poderá adquirir FS-DA dos fabricantes para distribuir para os "
      "emissores de NF-e de sua região.Fique atento para o prazo legal de transmissão que é de sua "
      "responsabilidade.Gerado uma cópia da nota em xml na seguinte pasta: ");
}

QString EmpresaDoPar(const QString& obs, const QString& numeroEntrada) {
  const QString numero = numeroEntrada.trimmed();
  if (!numero.isEmpty()) {
    // The closing bracket is part of the search, so number 12 does not match inside "123]". For "x
    // [LEITERIA EI-12]" and the number "EI-12", fim is 11, the bracket before it is at 2, and the
    // eight characters between give "LEITERIA".
    const int fim = obs.lastIndexOf(u' ' + numero + u']');
    const int abre = fim > 0 ? obs.lastIndexOf(u'[', fim) : -1;
    if (abre >= 0) return obs.mid(abre + 1, fim - abre - 1).trimmed();
  }
  const int ini = obs.indexOf(u'[');
  const int ei = obs.indexOf(QLatin1String("EI"));
  // Needs at least one character between the bracket and the one before "EI", which also rejects
  // an "EI" standing before the bracket. "[ACME EI-7]" has ini 0 and ei 6, so four characters from
  // 1 give "ACME".
  if (ini < 0 || ei < 0 || ei - 1 <= ini + 1) return QString();
  return obs.mid(ini + 1, ei - 1 - (ini + 1)).trimmed();
}

EstadoBackup EstadoDoBackup(const QString& xml) {
  EstadoBackup e;
  // A later line overwrites an earlier one, so the last line with a status decides. Within one
  // line only the first occurrence is read.
  for (const QString& linha : xml.split(u'\n')) {
    const QString baixo = linha.toLower();
    int i = baixo.indexOf(QLatin1String("cstat"));
    if (i >= 0) {
      // Six skips the five letters of "cstat" and the ">" after them; "tpamb" has the same length.
      const QString c = linha.mid(i + 6, 3);
      // Authorised in time or out of it, cancelled in time or out of it,
      // voided, denied (by the issuer's or the recipient's irregularity).
      e.Autorizacao = (c == u"100" || c == u"150")   ? QStringLiteral("Autorizado")
                      : (c == u"101" || c == u"151") ? QStringLiteral("Cancelada")
                      : c == u"102"                  ? QStringLiteral("Inutilizada")
                      : (c == u"110" || c == u"205") ? QStringLiteral("Denegada")
                                                     : QStringLiteral("Pendente Autorização");
    }
    i = baixo.indexOf(QLatin1String("tpamb"));
    if (i >= 0) {
      const QString a = linha.mid(i + 6, 1);
      if (a == u"1") e.Ambiente = QStringLiteral("Produção");
      else if (a == u"2") e.Ambiente = QStringLiteral("Homologação");
    }
  }
  return e;
}

bool ImprimeSemPerguntar(const QString& a) {
  static const QStringList ok{QStringLiteral("Autorizado"), QStringLiteral("Cancelada"), QStringLiteral("FSDA"),
                              QStringLiteral("DPEC")};
  return ok.contains(a);
}

QString ProtocoloDpec(const QString& n, const QString& dh) {
  if (n.trimmed().isEmpty() || dh.trimmed().isEmpty()) return QString();
  return n.trimmed() + u' ' + dh.trimmed();
}

bool PendenteDeContingencia(const QString& a) {
  // Splitting compares whole names, so "NFCE" does not match "NFCEOFFLINE".
  return !a.isEmpty() && QStringLiteral("DPEC,FSDA,NFCEOFFLINE").split(u',').contains(a);
}

QString NomeArquivoSeguro(const QString& texto) {
  QString s = texto;
  static const QRegularExpression proibidos(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
  // Control characters become underscores here, before the trim, so a trailing line break stays as
  // "_". The dot loop repeats because one pass over "..." still leaves "..". For example "..\a"
  // goes through ".._a" and "._a" to "_a".
  s.replace(proibidos, QStringLiteral("_"));
  while (s.contains(QLatin1String(".."))) s.replace(QLatin1String(".."), QLatin1String("."));
  s = s.trimmed();
  while (s.startsWith(u'.')) s.remove(0, 1);
  return s;
}

QString CorpoEmailNFe(const QString& xml, const QString& razao, const QString& cnpj, const QString& portal,
                      const QString& fabricante) {
  // Values put into the body go through this, since a "&", "<" or quote in them would break the
  // markup; the portal also stands inside an href attribute.
  auto h = [](const QString& t) { return t.toHtmlEscaped(); };
  auto tag = [&](const char* nome) {
    // Starts empty, so a tag the extraction does not fill shows as empty brackets.
    QString v;
    nfcetela::ExtractBetweenTags(xml, QStringLiteral("<%1>").arg(QLatin1String(nome)),
                                 QStringLiteral("</%1>").arg(QLatin1String(nome)), v);
    return v;
  };
  return QStringLiteral("<html><body><p>Esta mensagem refere-se a Nota Fiscal Eletrônica de serie/número [") +
         h(tag("serie")) + u'/' + h(tag("nNF")) + QStringLiteral("] emitida para:</p><p>Razão Social: ") + h(razao) +
         QStringLiteral("</p><p>CNPJ: ") + h(cnpj) +
         QStringLiteral("</p><br><p>Para verificar a autorização da SEFAZ referente à nota acima mencionada, acesse o "
                        "sitio <a href=\"") +
         h(portal) + QStringLiteral("\">") + h(portal) + QStringLiteral("</a></p><br><p>Chave de acesso: [") +
         h(tag("chNFe")) + QStringLiteral("]</p><p>Protocolo: [") + h(tag("nProt")) +
         QStringLiteral("]</p><br>Este e-mail foi enviado pelo Sistema de Nota Fiscal Eletrônica (NF-e) da ") +
         h(fabricante) + QStringLiteral("</p></body></html>");
}

QString ContadorCartaCorrecao(const QString& t) {
  return QStringLiteral("Preenchido: ") + QString::number(t.size()) + QStringLiteral(" caraceteres.");
}

QString ResultadoCartaCorrecao(const QString& x) {
  return x.contains(QLatin1String("<cStat>135</cStat>")) ? QStringLiteral("Enviada com sucesso")
                                                          : QStringLiteral("Falha ao enviar");
}

int ProximaSequenciaCarta(int maior) { return maior <= 0 ? 1 : maior + 1; }
// True from 20 on: 19 still passes.
bool LimiteCartas(int seq) { return seq >= 20; }

QString AvisoDataHoraEvento(int c) {
  // The text begins with a period so it can follow directly on a message; other codes add nothing.
  return (c == 578 || c == 579) ? QStringLiteral(". Ajuste a data/hora do sistema.") : QString();
}

QString ContadorMotivo(const QString& m) {
  // Counts UTF-16 units, blanks included: 14 is still short, 15 is enough.
  const QString n = QString::number(m.size());
  return m.size() >= 15
             ? QStringLiteral("Caracteres digitados: ") + n + QStringLiteral(", mínimo obrigatório já foi atingindo")
             : QStringLiteral("Caracteres digitados: ") + n + QStringLiteral(", Não atingiu o mínimo obrigatório de 15");
}

QString DocumentoRenumerado(const QString& doc, const QString& novo, const QString& numero) {
  // Note the argument order: the old number comes before the new one. An empty answer means the
  // document could not be renumbered whole, and the new number plus the old suffix is used.
  if (const QString inteiro = DocumentoDaEntradaNoNovoNumero(doc, numero, novo); !inteiro.isEmpty()) return inteiro;
  return novo + SufixoDaEntrada(doc);
}

bool MovimentoOrdemServico(const QString& n) { return n.left(2).toUpper() == u"OS"; }

QString PastaContabilidade(const QString& empresa, const QDate& fim) {
  // Only the company is cleaned, because cleaning the whole path would turn its "/" into "_".
  // "Loja A/B" with an end date in March 2024 gives "loja a_b/2024_03", shared by periods ending
  // in the same month.
  return NomeArquivoSeguro(empresa.toLower()) + u'/' +
         QStringLiteral("%1_%2").arg(fim.year(), 4, 10, QChar(u'0')).arg(fim.month(), 2, 10, QChar(u'0'));
}

QString TiposContabilidade(bool nfe, bool nfce) {
  if (nfe && nfce) return QStringLiteral("NFE,NFC");
  // Neither kind also gives "NFC"; AjustaMarcasContabilidade never returns that pair.
  return nfe ? QStringLiteral("NFE") : QStringLiteral("NFC");
}

QString NomeZipContabilidade(bool nfe, bool nfce, const QString& empresa, const QDateTime& agora) {
  const QString tipos = nfe && nfce ? QStringLiteral("NFe_NFCe") : nfe ? QStringLiteral("NFe") : QStringLiteral("NFCe");
  QString n = QStringLiteral("Notas_") + tipos + u'_' + empresa + u'_' +
              agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  // Must run before NomeArquivoSeguro, which would make "/" and ":" underscores. "Loja A" on
  // 05/03/2024 14:07:09 with NF-e only gives "Notas_NFe_Loja_A_05-03-2024_140709.zip".
  n.replace(u'/', u'-').replace(u' ', u'_').remove(u':');
  return NomeArquivoSeguro(n) + QStringLiteral(".zip");
}

// Works on a copy, so the caller must take the returned marks.
MarcasContabilidade AjustaMarcasContabilidade(MarcasContabilidade m) {
  if (m.Separar) m.NFe = m.NFCe = true;
  if (!m.NFe && !m.NFCe) m.NFe = m.NFCe = m.Separar = true;
  return m;
}

}  // namespace nfetela
