/*
 * Turns the lines of a TX2 batch into the DPS XML of the national NFS-e standard, signs it and
 * checks it against the schema. The lines are first sorted by section into a LoteLido, which also
 * remembers which entries have found a place; monta then reads and checks the values and writes
 * the XML after the last check. A value that is lacking or unusable throws Falta from whatever
 * depth, and MontarDPS turns it into the error text of the result. Entries left without a place
 * come back in SemLugar. GerarDPSAssinada runs building, signing and validation in that order and
 * stops at the first that fails.
 */
#include "fiscal/nfse/NFSeNacional.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamWriter>
#include <algorithm>
#include <exception>

#include "platform/KvAbort.h"
#include "platform/KvDFeSSL.h"

namespace nfse {

namespace {

const QString kNamespaceDPS = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");

// A value the DPS requires that the batch does not hold (or holds in a form the
// DPS cannot take): the refusal names it.
struct Falta {
  // Holds just the end of a sentence: MontarDPS puts "falta " before it and a full stop after it,
  // so a text starts in lower case and ends without a stop, as in "o CEP do tomador".
  QString Texto;
};
// Being noreturn, it may end a function that returns a value, as in documento and tributacaoISSQN,
// and the code after a check may rely on the value checked.
[[noreturn]] void falta(const QString& oQue) { throw Falta{oQue}; }

// Keeps the ASCII digits and drops the rest, so "12345-678" gives "12345678". The test on the code
// point is needed because isDigit also accepts the decimal digits of other scripts.
QString digitos(const QString& s) {
  QString r;
  for (QChar c : s)
    if (c.isDigit() && c.unicode() < 128) r += c;
  return r;
}

// The batch's entries by section: the batch ("INCLUIR" … "SALVAR"), the RPS
// ("INCLUIRRPS" … "SALVARRPS") and the lines before them.
class LoteLido {
public:
  // A line is a section marker, matched whole after trimming, or an entry "key=value". A line
  // without "=", or with nothing before it, is skipped.
  explicit LoteLido(const QStringList& linhas) {
    QHash<QString, QString>* atual = &cabecalho_;
    for (const QString& l : linhas) {
      const QString t = l.trimmed();
      if (t == QLatin1String("INCLUIR")) {
        atual = &lote_;
      } else if (t == QLatin1String("INCLUIRRPS")) {
        atual = &rps_;
        // Set by the marker itself, so an empty RPS section still counts as present and the
        // refusal is then about its first lacking value.
        temRps_ = true;
      } else if (t == QLatin1String("SALVAR") || t == QLatin1String("SALVARRPS")) {
        // Either closing marker leads back to the map for lines outside the sections, so an entry
        // after it cannot be taken for one of the batch or of the RPS.
        atual = &cabecalho_;
      } else if (const qsizetype p = l.indexOf(QLatin1Char('=')); p > 0) {
        // The first "=" splits the line, so a value may hold more of them: "A=B=C" gives the key
        // "A" and the value "B=C".
        const QString chave = l.left(p).trimmed();
        // The first of two entries with the same key in a section wins; the later one is neither
        // stored nor listed.
        if (!atual->contains(chave)) {
          atual->insert(chave, l.mid(p + 1));
          ordem_.append({atual == &rps_, chave});
        }
      }
    }
  }
  bool temRps() const { return temRps_; }
  // The RPS's entry, trimmed, taken as placed in the DPS.
  QString rps(const QString& chave) {
    // Marking does not need the entry to exist: an absent key is marked too and reads as empty,
    // which is why callers test for emptiness themselves.
    usa(chave);
    return olha(chave);
  }
  // The RPS's entry, trimmed, not yet placed.
  QString olha(const QString& chave) const { return rps_.value(chave).trimmed(); }
  // Reads an entry of the batch section without marking it, for a comparison that decides whether
  // it counts as placed.
  QString olhaLote(const QString& chave) const { return lote_.value(chave).trimmed(); }
  // The prefix keeps the sections apart, as the same key may stand in both. This one marks RPS
  // entries; those of the batch are marked by lote with "L:".
  void usa(const QString& chave) { usadas_.insert(QStringLiteral("R:") + chave); }
  QString lote(const QString& chave) {
    usadas_.insert(QStringLiteral("L:") + chave);
    return lote_.value(chave).trimmed();
  }
  // The entries with a value that nothing placed, in the batch's order; zero
  // amounts carry nothing and are left out.
  QStringList semLugar() const {
    // Matches "0", "0,00" and "0.00" alike, whatever the entry means, so a code that is just "0"
    // is left out of the list as well.
    static const QRegularExpression zero(QStringLiteral("^0+([.,]0+)?$"));
    QStringList r;
    for (const auto& [ehRps, chave] : ordem_) {
      const QString v = (ehRps ? rps_ : lote_).value(chave).trimmed();
      if (v.isEmpty() || zero.match(v).hasMatch() ||
          usadas_.contains((ehRps ? QStringLiteral("R:") : QStringLiteral("L:")) + chave))
        continue;
      r << chave + QLatin1Char('=') + v;
    }
    return r;
  }

private:
  QHash<QString, QString> cabecalho_, lote_, rps_;
  // The keys in the order they were first met, which the hashes do not keep; the flag is true for
  // an entry of the RPS section.
  QList<std::pair<bool, QString>> ordem_;
  QSet<QString> usadas_;
  bool temRps_ = false;
};

// An amount of the batch ("1234,50", or the fixed "0.00") in cents; nullopt when
// empty or not an amount.
std::optional<qint64> centavos(const QString& v) {
  // Takes a comma or a point before one or two decimals, and no thousands separator: "1.234,50"
  // does not match, nor does "1.234", whose three last digits cannot be decimals.
  static const QRegularExpression valor(QStringLiteral("^(-?)([0-9]+)(?:[.,]([0-9]{1,2}))?$"));
  const QRegularExpressionMatch m = valor.match(v.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  qint64 c = m.captured(2).toLongLong() * 100;
  // A single decimal stands for tenths: "1234,5" gives 123400 + 5 * 10 = 123450, the same as
  // "1234,50".
  if (const QString d = m.captured(3); !d.isEmpty()) c += d.size() == 1 ? d.toInt() * 10 : d.toInt();
  // The sign is applied to the whole sum at the end, so "-3,50" gives -350; put on the integer
  // part alone it would give -250.
  return m.captured(1).isEmpty() ? c : -c;
}

// The cents are padded to two digits: 123405 gives "1234.05". It expects zero or more, since the
// remainder of a negative number has a sign of its own. Rates pass through here too, 500 giving
// "5.00".
QString decimalDPS(qint64 c) {
  return QString::number(c / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
}
// An amount as a message shows it ("1,50").
QString decimalMensagem(qint64 c) { return decimalDPS(c).replace(QLatin1Char('.'), QLatin1Char(',')); }

// An amount the DPS may carry: zero or more; a text that is no amount refuses.
qint64 valorOpcional(LoteLido& L, const QString& chave, const QString& nome) {
  const QString v = L.rps(chave);
  // An absent amount and a zero one both come back as 0. A caller that must tell them apart has to
  // test the entry first, as monta does for ValorServicos.
  if (v.isEmpty()) return 0;
  const std::optional<qint64> c = centavos(v);
  if (!c || *c < 0) falta(nome + QStringLiteral(" (o lote traz \"") + v + QStringLiteral("\")"));
  return *c;
}

// The name serves two messages: alone when the code is empty, and followed by the form expected
// and the text found when it is not seven digits.
QString codigoMunicipio(const QString& v, const QString& nome) {
  const QString d = v.trimmed();
  if (d.isEmpty()) falta(nome);
  if (!QRegularExpression(QStringLiteral("^[0-9]{7}$")).match(d).hasMatch())
    falta(nome + QStringLiteral(" com 7 dígitos (o lote traz \"") + d + QStringLiteral("\")"));
  return d;
}

// The sign is taken off first so that the divisions work on a positive number: -10800 gives
// "-03:00" and 19800 gives "+05:30".
QString offsetUtc(int segundos) {
  const int a = segundos < 0 ? -segundos : segundos;
  return QString(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2").arg(a / 3600, 2, 10, QLatin1Char('0')).arg((a % 3600) / 60, 2, 10, QLatin1Char('0'));
}

// CPF (11 digits) or CNPJ (14) of a person of the batch.
struct Documento {
  // Both go into the XML as they are: tipo becomes the name of the element and numero its text, so
  // tipo must stay a valid element name.
  QString tipo, numero;  // "CPF" or "CNPJ"
};
// The count of digits alone decides the kind, punctuation aside; the check digits are not
// computed. An empty value and one of another length get different messages, the second quoting
// the batch's text.
Documento documento(const QString& valor, const QString& nome) {
  const QString d = digitos(valor);
  if (d.size() == 14) return {QStringLiteral("CNPJ"), d};
  if (d.size() == 11) return {QStringLiteral("CPF"), d};
  if (d.isEmpty()) falta(QStringLiteral("o CPF ou CNPJ ") + nome);
  falta(QStringLiteral("o CPF ou CNPJ ") + nome + QStringLiteral(" com 11 ou 14 dígitos (o lote traz \"") +
        valor.trimmed() + QStringLiteral("\")"));
}

// The DPS's tax groups as the batch's settings give them.
struct Tributacao {
  QString tribISSQN;
  // True for type 5 alone. It makes monta ask who withholds the ISS even when the batch carries no
  // withheld amount.
  bool retida = false;
};

// Types 6 and 7 give the same code, as the place of the service is written from its own entry.
// Types 1, 2 and 4 are refused because they need something the batch does not tell, and an unknown
// type is refused rather than mapped to a default.
Tributacao tributacaoISSQN(LoteLido& L) {
  const QString tipo = L.rps(QStringLiteral("TipoTributacao"));
  if (tipo.isEmpty()) falta(QStringLiteral("o Tipo de Tributação do ISSQN"));
  // The settings' items: 1 isenta, 2 imune, 3 não incidência no município,
  // 4 não tributável, 5 retida, 6 tributável dentro do município, 7 fora dele.
  if (tipo == u"6" || tipo == u"7") return {QStringLiteral("1"), false};
  if (tipo == u"5") return {QStringLiteral("1"), true};
  if (tipo == u"3") return {QStringLiteral("4"), false};
  if (tipo == u"1") falta(QStringLiteral("o número do benefício municipal da isenção de ISS (Tipo de Tributação 1)"));
  if (tipo == u"2") falta(QStringLiteral("o tipo de imunidade do ISSQN (Tipo de Tributação 2)"));
  if (tipo == u"4")
    falta(
        QStringLiteral("a tributação do ISSQN no padrão nacional para \"Não Tributável\" (Tipo de Tributação 4): "
                       "escolha Imune, Não Incidência ou Tributável"));
  falta(QStringLiteral("um Tipo de Tributação conhecido (o lote traz \"") + tipo + QStringLiteral("\")"));
}

struct Regime {
  // An empty regApTribSN means that the element is left out; the other two are filled on each path
  // that returns.
  QString opSimpNac, regApTribSN, regEspTrib;
};

// The special regime and the nature of taxation are read with olha and marked just where they
// shape a field. One that had no effect, such as regime 5 for a company outside the Simples
// Nacional, thus reaches the list of values without place.
Regime regimeTributario(LoteLido& L) {
  const QString optante = L.rps(QStringLiteral("OptanteSimplesNacional"));
  const QString especial = L.olha(QStringLiteral("RegimeEspecialTributacao"));
  const QString natureza = L.olha(QStringLiteral("NaturezaTributacao"));
  Regime r;
  // The settings' special regimes: 1 microempresa municipal, 2 estimativa,
  // 3 sociedade de profissionais, 4 cooperativa; 5 (MEI) and 6 (ME EPP) tell
  // the kind of Simples Nacional company, 7 and 8 (lucro real, presumido) are no
  // special regime.
  static const QHash<QString, QString> especiais{{QStringLiteral("1"), QStringLiteral("3")},
                                                 {QStringLiteral("2"), QStringLiteral("2")},
                                                 {QStringLiteral("3"), QStringLiteral("6")},
                                                 {QStringLiteral("4"), QStringLiteral("1")}};
  if (especial.isEmpty() || especial == u"7" || especial == u"8") {
    r.regEspTrib = QStringLiteral("0");
  } else if (especial == u"5" || especial == u"6") {
    r.regEspTrib = QStringLiteral("0");
    if (optante == u"1") L.usa(QStringLiteral("RegimeEspecialTributacao"));
  } else if (especiais.contains(especial)) {
    // The two code lists do not line up, so the value cannot be copied: a cooperative is "4" in
    // the batch and "1" in the DPS.
    r.regEspTrib = especiais.value(especial);
    L.usa(QStringLiteral("RegimeEspecialTributacao"));
  } else {
    falta(QStringLiteral("um Regime Especial de Tributação conhecido (o lote traz \"") + especial +
          QStringLiteral("\")"));
  }

  // In the batch "1" is yes and "2" is no, while in the DPS "1" means not in the Simples Nacional;
  // passing the value through would invert the answer.
  if (optante == u"2") {
    r.opSimpNac = QStringLiteral("1");
  } else if (optante == u"1") {
    // The batch's yes does not tell MEI from ME/EPP, and the special regime is the one entry that
    // does. Hence regime 1 to 4 together with a yes is refused.
    if (especial == u"5") r.opSimpNac = QStringLiteral("2");
    else if (especial == u"6") r.opSimpNac = QStringLiteral("3");
    else
      falta(
          QStringLiteral("o enquadramento do prestador no Simples Nacional, MEI ou ME/EPP (Regime Especial de "
                         "Tributação 5 ou 6)"));
    // ISS paid within the Simples Nacional.
    if (r.opSimpNac == u"3" && natureza == u"1") {
      r.regApTribSN = QStringLiteral("1");
      L.usa(QStringLiteral("NaturezaTributacao"));
    }
  } else if (optante.isEmpty()) {
    falta(QStringLiteral("se o prestador é optante do Simples Nacional"));
  } else {
    falta(QStringLiteral("se o prestador é optante do Simples Nacional (o lote traz \"") + optante +
          QStringLiteral("\")"));
  }
  if (natureza == u"4" || natureza == u"5")
    falta(QStringLiteral("o número do processo que suspende a exigibilidade do ISS (Natureza da Tributação ") +
          natureza + QLatin1Char(')'));
  // Fixo and Depósito em Juízo have no place in the DPS: they stay in the list.
  return r;
}

class EscritorDPS {
public:
  // Writes straight into the caller's array, which must outlive the writer. Without
  // auto-formatting no line breaks or indentation get between the elements that are signed later.
  explicit EscritorDPS(QByteArray* destino) : w_(destino) { w_.setAutoFormatting(false); }
  void abre(const QString& nome) { w_.writeStartElement(nome); }
  // Closes the innermost open element, whichever it is, so each abre needs its own fecha in
  // reverse order; a missing one would nest what follows in the wrong group.
  void fecha() { w_.writeEndElement(); }
  void campo(const QString& nome, const QString& valor) { w_.writeTextElement(nome, valor); }
  // For optional elements: an empty value leaves out the element instead of writing it empty.
  void campoSe(const QString& nome, const QString& valor) {
    if (!valor.isEmpty()) campo(nome, valor);
  }
  QXmlStreamWriter& w() { return w_; }

private:
  QXmlStreamWriter w_;
};

// The checks run in a fixed order and the first that fails ends the work, so a batch with several
// lacks reports them one at a time. Keep refusals above the creation of the writer: from there on
// the code just writes values already checked.
ResultadoDPS monta(const QStringList& linhas, const OpcoesDPS& Opcoes) {
  LoteLido L(linhas);
  ResultadoDPS r;
  if (!L.temRps()) falta(QStringLiteral("o RPS (o lote não tem a seção INCLUIRRPS)"));

  // Identification.
  QString nDPS = L.rps(QStringLiteral("NumeroRps"));
  if (nDPS.isEmpty()) falta(QStringLiteral("o número do RPS"));
  // The limit of 15 digits also keeps the number within what toLongLong can hold, and the second
  // test refuses a number made of zeros.
  if (!QRegularExpression(QStringLiteral("^[0-9]{1,15}$")).match(nDPS).hasMatch() || nDPS.toLongLong() <= 0)
    falta(QStringLiteral("o número do RPS, de 1 a 15 dígitos (o lote traz \"") + nDPS + QStringLiteral("\")"));
  // Drops leading zeros, so "00042" is written as "42"; the Id pads it again to 15 digits. The
  // series, in contrast, is written as the batch has it.
  nDPS = QString::number(nDPS.toLongLong());
  const QString serie = L.rps(QStringLiteral("SerieRps"));
  if (serie.isEmpty()) falta(QStringLiteral("a série do RPS"));
  if (!QRegularExpression(QStringLiteral("^[0-9]{1,5}$")).match(serie).hasMatch())
    falta(QStringLiteral("a série do RPS, de 1 a 5 dígitos (o lote traz \"") + serie + QStringLiteral("\")"));
  // The batch's own bookkeeping (one batch of one normal RPS sent by web
  // service, included): nothing of the note.
  for (const char* chave :
       {"NumeroLote", "QuantidadeRps", "Transacao", "DataInicio", "DataFim", "Versao", "MetodoEnvio"})
    L.lote(QLatin1String(chave));
  for (const char* chave : {"TipoRps", "SituacaoNota", "Operacao"}) L.rps(QLatin1String(chave));
  // Brazil, as every address of the DPS written here is.
  for (const char* chave : {"PaisTomador", "CodigoPais"})
    if (L.olha(QLatin1String(chave)) == u"1058") L.usa(QLatin1String(chave));

  const QString emissao = L.rps(QStringLiteral("DataEmissao"));
  if (emissao.isEmpty()) falta(QStringLiteral("a data de emissão do RPS"));
  const QDateTime dhEmi = QDateTime::fromString(emissao, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!dhEmi.isValid())
    falta(QStringLiteral("a data de emissão do RPS no formato ano-mês-dia hora:minuto:segundo (o lote traz \"") +
          emissao + QStringLiteral("\")"));
  // Without the option, the offset is that of this computer's time zone at the moment of issue, so
  // daylight saving follows the date of the RPS and not today's.
  const int deslocamento =
      Opcoes.DeslocamentoUtc ? *Opcoes.DeslocamentoUtc : QDateTime(dhEmi.date(), dhEmi.time()).offsetFromUtc();
  const QString competencia = L.rps(QStringLiteral("Competencia"));
  if (competencia.isEmpty()) falta(QStringLiteral("a competência do RPS"));
  // Parsed just to be checked: the text itself, already in the form the DPS takes, is what goes
  // into dCompet.
  if (!QDate::fromString(competencia, QStringLiteral("yyyy-MM-dd")).isValid())
    falta(QStringLiteral("a competência do RPS no formato ano-mês-dia (o lote traz \"") + competencia +
          QStringLiteral("\")"));

  const QString cLocEmi = codigoMunicipio(L.lote(QStringLiteral("CodigoCidadeRemetente")),
                                          QStringLiteral("o código IBGE do município do prestador"));

  // The issuer: the DPS is issued by the provider itself, whose name and
  // address the national register holds.
  const Documento prest = documento(L.rps(QStringLiteral("CpfCnpjPrestador")), QStringLiteral("do prestador"));
  // The batch's sender is the provider: the same values, written once.
  if (const QString rem = L.lote(QStringLiteral("CpfCnpjRemetente")); !rem.isEmpty() && digitos(rem) != prest.numero)
    falta(QStringLiteral("o mesmo CNPJ para o remetente e o prestador do lote"));
  const QString imPrest = L.rps(QStringLiteral("InscricaoMunicipalPrestador"));
  if (imPrest.size() > 15)
    falta(QStringLiteral("a inscrição municipal do prestador com até 15 caracteres (o lote traz \"") + imPrest +
          QStringLiteral("\")"));
  if (const QString rem = L.lote(QStringLiteral("InscricaoMunicipalRemetente")); !rem.isEmpty() && rem != imPrest)
    falta(QStringLiteral("a mesma inscrição municipal para o remetente e o prestador do lote"));
  // An equal name is marked so that it is listed once, under the provider's entry. A different one
  // stays unmarked and is listed as well.
  if (L.olha(QStringLiteral("RazaoSocialPrestador")) == L.olhaLote(QStringLiteral("RazaoSocialRemetente")))
    L.lote(QStringLiteral("RazaoSocialRemetente"));
  const QString fonePrest = digitos(L.olha(QStringLiteral("TelefonePrestador")));
  // A phone of another length does not stop the note: it is left out and stays unmarked, so the
  // list shows it. The taker's phone follows the same rule.
  const bool foneP = fonePrest.size() >= 6 && fonePrest.size() <= 20;
  if (foneP) L.usa(QStringLiteral("TelefonePrestador"));
  const Regime regime = regimeTributario(L);

  // The taker: none when the batch names nobody.
  const QString docToma = L.rps(QStringLiteral("CpfCnpjTomador"));
  const QString nomeToma = L.rps(QStringLiteral("RazaoSocialTomador"));
  // Either value alone makes a taker, and then both are required: a name without a document is
  // refused by documento, a document without a name just after it.
  const bool temToma = !docToma.isEmpty() || !nomeToma.isEmpty();
  Documento toma;
  QString imToma, foneToma, emailToma, cMunToma, cepToma, lgrToma, nroToma, cplToma, bairroToma;
  bool temEndToma = false;
  if (temToma) {
    toma = documento(docToma, QStringLiteral("do tomador"));
    if (nomeToma.isEmpty()) falta(QStringLiteral("a razão social do tomador"));
    imToma = L.rps(QStringLiteral("InscricaoMunicipalTomador"));
    if (imToma.size() > 15)
      falta(QStringLiteral("a inscrição municipal do tomador com até 15 caracteres (o lote traz \"") + imToma +
            QStringLiteral("\")"));
    const QString fone = digitos(L.olha(QStringLiteral("TelefoneTomador")));
    if (fone.size() >= 6 && fone.size() <= 20) {
      foneToma = fone;
      L.usa(QStringLiteral("TelefoneTomador"));
    }
    // An empty address passes the test and is dropped when written; one above 80 characters is
    // neither cut nor refused but goes to the list.
    if (const QString email = L.olha(QStringLiteral("EmailTomador")); email.size() <= 80) {
      emailToma = email;
      L.usa(QStringLiteral("EmailTomador"));
    }
    const QString codCidade = L.rps(QStringLiteral("CodigoCidadeTomador"));
    const QString cep = L.rps(QStringLiteral("CepTomador"));
    const QString tipoLgr = L.rps(QStringLiteral("TipoLogradouroTomador"));
    const QString lgr = L.rps(QStringLiteral("EnderecoTomador"));
    nroToma = L.rps(QStringLiteral("NumeroTomador"));
    cplToma = L.rps(QStringLiteral("ComplementoTomador"));
    bairroToma = L.rps(QStringLiteral("BairroTomador"));
    // The type of street and the complement alone do not make an address.
    temEndToma =
        !codCidade.isEmpty() || !cep.isEmpty() || !lgr.isEmpty() || !nroToma.isEmpty() || !bairroToma.isEmpty();
    // One part is enough to require the rest: a batch with nothing but the CEP is refused for the
    // city's code. The complement and the type of street stay optional.
    if (temEndToma) {
      cMunToma = codigoMunicipio(codCidade, QStringLiteral("o código IBGE do município do tomador"));
      cepToma = digitos(cep);
      if (cepToma.isEmpty()) falta(QStringLiteral("o CEP do tomador"));
      if (cepToma.size() != 8)
        falta(QStringLiteral("o CEP do tomador com 8 dígitos (o lote traz \"") + cep + QStringLiteral("\")"));
      if (lgr.isEmpty()) falta(QStringLiteral("o endereço do tomador"));
      // With "Rua" and "das Flores" this gives "Rua das Flores".
      lgrToma = tipoLgr.isEmpty() ? lgr : tipoLgr + QLatin1Char(' ') + lgr;
      if (nroToma.isEmpty()) falta(QStringLiteral("o número do endereço do tomador"));
      if (bairroToma.isEmpty()) falta(QStringLiteral("o bairro do tomador"));
      // The city and its state go by the city's code.
      L.rps(QStringLiteral("DescricaoCidadeTomador"));
      L.rps(QStringLiteral("UfTomador"));
    }
  }

  // The service.
  const QString cLocPrest = codigoMunicipio(L.rps(QStringLiteral("CodigoCidadePrestacao")),
                                            QStringLiteral("o código IBGE do município da prestação"));
  L.rps(QStringLiteral("DescricaoCidadePrestacao"));
  const QString codServico = L.rps(QStringLiteral("CodigoItemListaServico"));
  // The dots of the code are dropped: "14.01.01" gives "140101", while "14.01" has four digits and
  // is refused instead of being completed.
  const QString cTribNac = digitos(codServico);
  if (codServico.isEmpty())
    falta(QStringLiteral("o código de tributação nacional do serviço (código de serviço do produto do primeiro item)"));
  if (cTribNac.size() != 6)
    falta(QStringLiteral("o código de tributação nacional do serviço com 6 dígitos, item, subitem e desdobro (o lote "
                         "traz \"") +
          codServico + QStringLiteral("\")"));
  // The municipal code has three digits in the DPS; one of another form stays in
  // the list of values without place.
  QString cTribMun = L.olha(QStringLiteral("CodigoTributacaoMunicipio"));
  if (QRegularExpression(QStringLiteral("^[0-9]{3}$")).match(cTribMun).hasMatch())
    L.usa(QStringLiteral("CodigoTributacaoMunicipio"));
  else cTribMun.clear();
  const QString descricao = L.rps(QStringLiteral("DiscriminacaoServico"));
  if (descricao.isEmpty()) falta(QStringLiteral("a discriminação do serviço (o texto detalhado dos itens)"));
  // Refused rather than cut, unlike the taker's name and address, which are shortened to their
  // limits when written.
  if (descricao.size() > 2000)
    falta(QStringLiteral("a discriminação do serviço com até 2000 caracteres (o lote traz %1)").arg(descricao.size()));

  // The amounts.
  if (L.rps(QStringLiteral("ValorServicos")).isEmpty()) falta(QStringLiteral("o valor dos serviços"));
  // Already known not to be empty, so a zero found here was written as zero and gets the message
  // about the amount, not the one about a missing value.
  const qint64 vServ = valorOpcional(L, QStringLiteral("ValorServicos"), QStringLiteral("o valor dos serviços"));
  if (vServ <= 0) falta(QStringLiteral("o valor dos serviços maior que zero"));
  const qint64 vDescIncond =
      valorOpcional(L, QStringLiteral("DescontoIncondicionado"), QStringLiteral("o desconto incondicionado"));
  const qint64 vDescCond =
      valorOpcional(L, QStringLiteral("DescontoCondicionado"), QStringLiteral("o desconto condicionado"));
  const Tributacao trib = tributacaoISSQN(L);
  // ISS due ("1") is what a DPS without suspension says.
  if (L.olha(QStringLiteral("ExigibilidadeISS")) == u"1") L.usa(QStringLiteral("ExigibilidadeISS"));
  // The rate goes through the parser of amounts and is held in hundredths of a percent: "5,00"
  // becomes 500.
  const qint64 pAliq = valorOpcional(L, QStringLiteral("AliquotaISS"), QStringLiteral("a alíquota do ISS"));
  const qint64 vIssRetido = valorOpcional(L, QStringLiteral("ValorIssRetido"), QStringLiteral("o valor do ISS retido"));
  QString tpRetISSQN = QStringLiteral("1");
  // Either sign of withholding is enough, the tax type or an amount above zero. The party is read
  // just in this case, with its codes moved up by one ("1" gives "2", "2" gives "3"), as "1" here
  // stands for no withholding.
  if (trib.retida || vIssRetido > 0) {
    const QString responsavel = L.rps(QStringLiteral("ResponsavelRetencao"));
    if (responsavel == u"1") tpRetISSQN = QStringLiteral("2");
    else if (responsavel == u"2") tpRetISSQN = QStringLiteral("3");
    else falta(QStringLiteral("o responsável pela retenção do ISS, tomador ou intermediário"));
  }
  const qint64 vPis = valorOpcional(L, QStringLiteral("ValorPis"), QStringLiteral("o valor do PIS"));
  const qint64 vCofins = valorOpcional(L, QStringLiteral("ValorCofins"), QStringLiteral("o valor da COFINS"));
  // Zero amounts pass, so a batch that withholds neither contribution is not stopped.
  if (vPis > 0 || vCofins > 0)
    falta(QStringLiteral("a situação tributária (CST) do PIS e da COFINS, que a DPS exige com os valores retidos de "
                         "PIS (%1) e COFINS (%2)")
              .arg(decimalMensagem(vPis), decimalMensagem(vCofins)));
  const qint64 vRetCP = valorOpcional(L, QStringLiteral("ValorInss"), QStringLiteral("o valor do INSS"));
  const qint64 vRetIRRF = valorOpcional(L, QStringLiteral("ValorIr"), QStringLiteral("o valor do IR"));
  const qint64 vRetCSLL = valorOpcional(L, QStringLiteral("ValorCsll"), QStringLiteral("o valor da CSLL"));
  // The DPS has one rate for the whole service, the batch the first item's,
  // while its ISS is that of each item at its own rate: when the items' rates
  // differ, the DPS would declare another ISS than the RPS. The batch rounds
  // the items' sum once, the tolerance is for a lot that rounded item by item.
  if (const std::optional<qint64> issLido = centavos(L.olha(QStringLiteral("ValorIss")))) {
    // Reached when ValorIss is a valid amount; an empty or unreadable one skips the comparison.
    // The entry was read with olha, so a value other than zero still appears in the list.
    const qint64 issLote = *issLido;
    // Cents times hundredths of a percent need the division by 10000, and the 5000 rounds halves
    // up: 150,00 at 5% is (15000 * 500 + 5000) / 10000 = 750, that is 7,50.
    const qint64 esperado = (vServ * pAliq + 5000) / 10000;
    const qint64 diferenca = issLote > esperado ? issLote - esperado : esperado - issLote;
    // The margin is two cents or 0.2% of the expected ISS, whichever is larger. For 7,50 it is two
    // cents, so 7,52 passes and 7,53 is refused; for 500,00 it is 1,00.
    if (diferenca > std::max<qint64>(2, esperado / 500))
      falta(QStringLiteral("uma alíquota única do ISS para os itens: o ISS do lote (%1) não é a alíquota do primeiro "
                           "item (%2%) sobre o valor dos serviços (%3)")
                .arg(decimalMensagem(issLote), decimalMensagem(pAliq), decimalMensagem(vServ)));
  }

  // Id: "DPS", the issuing city, the kind of federal registration (1 CPF,
  // 2 CNPJ), the registration in 14 digits, the series in 5 and the number in 15.
  r.Id = QStringLiteral("DPS") + cLocEmi + (prest.tipo == u"CNPJ" ? QLatin1Char('2') : QLatin1Char('1')) +
         prest.numero.rightJustified(14, QLatin1Char('0')) + serie.rightJustified(5, QLatin1Char('0')) +
         nDPS.rightJustified(15, QLatin1Char('0'));

  EscritorDPS e(&r.Xml);
  QXmlStreamWriter& w = e.w();
  // Declared before the root element is opened, so it lands on DPS and the elements written
  // without a namespace inherit it with no prefix.
  w.writeDefaultNamespace(kNamespaceDPS);
  w.writeStartElement(kNamespaceDPS, QStringLiteral("DPS"));
  w.writeAttribute(QStringLiteral("versao"), QStringLiteral("1.00"));
  w.writeStartElement(QStringLiteral("infDPS"));
  w.writeAttribute(QStringLiteral("Id"), r.Id);
  // Anything but 1 is written as "2", so an unexpected option cannot select environment 1.
  e.campo(QStringLiteral("tpAmb"), Opcoes.Ambiente == 1 ? QStringLiteral("1") : QStringLiteral("2"));
  e.campo(QStringLiteral("dhEmi"), dhEmi.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offsetUtc(deslocamento));
  e.campo(QStringLiteral("verAplic"),
          (Opcoes.VersaoAplicativo.isEmpty() ? QStringLiteral("Kelvor Caixa") : Opcoes.VersaoAplicativo).left(20));
  e.campo(QStringLiteral("serie"), serie);
  e.campo(QStringLiteral("nDPS"), nDPS);
  e.campo(QStringLiteral("dCompet"), competencia);
  e.campo(QStringLiteral("tpEmit"), QStringLiteral("1"));
  e.campo(QStringLiteral("cLocEmi"), cLocEmi);

  // The writer puts elements out in the order of the calls, so moving a call moves the element in
  // the document and can make ValidarDPS refuse it.
  e.abre(QStringLiteral("prest"));
  e.campo(prest.tipo, prest.numero);
  e.campoSe(QStringLiteral("IM"), imPrest);
  if (foneP) e.campo(QStringLiteral("fone"), fonePrest);
  e.abre(QStringLiteral("regTrib"));
  e.campo(QStringLiteral("opSimpNac"), regime.opSimpNac);
  e.campoSe(QStringLiteral("regApTribSN"), regime.regApTribSN);
  e.campo(QStringLiteral("regEspTrib"), regime.regEspTrib);
  e.fecha();
  e.fecha();

  if (temToma) {
    e.abre(QStringLiteral("toma"));
    e.campo(toma.tipo, toma.numero);
    e.campoSe(QStringLiteral("IM"), imToma);
    e.campo(QStringLiteral("xNome"), nomeToma.left(300));
    if (temEndToma) {
      e.abre(QStringLiteral("end"));
      e.abre(QStringLiteral("endNac"));
      e.campo(QStringLiteral("cMun"), cMunToma);
      e.campo(QStringLiteral("CEP"), cepToma);
      // Closes endNac, which holds just the city and the CEP; the street, number and district
      // belong to the enclosing end.
      e.fecha();
      e.campo(QStringLiteral("xLgr"), lgrToma.left(255));
      e.campo(QStringLiteral("nro"), nroToma.left(60));
      e.campoSe(QStringLiteral("xCpl"), cplToma.left(156));
      e.campo(QStringLiteral("xBairro"), bairroToma.left(60));
      e.fecha();
    }
    e.campoSe(QStringLiteral("fone"), foneToma);
    e.campoSe(QStringLiteral("email"), emailToma);
    e.fecha();
  }

  e.abre(QStringLiteral("serv"));
  e.abre(QStringLiteral("locPrest"));
  e.campo(QStringLiteral("cLocPrestacao"), cLocPrest);
  e.fecha();
  e.abre(QStringLiteral("cServ"));
  e.campo(QStringLiteral("cTribNac"), cTribNac);
  e.campoSe(QStringLiteral("cTribMun"), cTribMun);
  e.campo(QStringLiteral("xDescServ"), descricao);
  e.fecha();
  e.fecha();

  e.abre(QStringLiteral("valores"));
  e.abre(QStringLiteral("vServPrest"));
  e.campo(QStringLiteral("vServ"), decimalDPS(vServ));
  e.fecha();
  // The group is opened when at least one discount is above zero, as it would otherwise be written
  // with nothing inside. The federal taxes below follow the same rule.
  if (vDescIncond > 0 || vDescCond > 0) {
    e.abre(QStringLiteral("vDescCondIncond"));
    if (vDescIncond > 0) e.campo(QStringLiteral("vDescIncond"), decimalDPS(vDescIncond));
    if (vDescCond > 0) e.campo(QStringLiteral("vDescCond"), decimalDPS(vDescCond));
    e.fecha();
  }
  e.abre(QStringLiteral("trib"));
  e.abre(QStringLiteral("tribMun"));
  e.campo(QStringLiteral("tribISSQN"), trib.tribISSQN);
  // A rate of zero is left out rather than written as "0.00".
  if (pAliq > 0) e.campo(QStringLiteral("pAliq"), decimalDPS(pAliq));
  e.campo(QStringLiteral("tpRetISSQN"), tpRetISSQN);
  e.fecha();
  if (vRetCP > 0 || vRetIRRF > 0 || vRetCSLL > 0) {
    e.abre(QStringLiteral("tribFed"));
    if (vRetCP > 0) e.campo(QStringLiteral("vRetCP"), decimalDPS(vRetCP));
    if (vRetIRRF > 0) e.campo(QStringLiteral("vRetIRRF"), decimalDPS(vRetIRRF));
    if (vRetCSLL > 0) e.campo(QStringLiteral("vRetCSLL"), decimalDPS(vRetCSLL));
    e.fecha();
  }
  // The batch holds no estimate of the taxes: the DPS says so.
  e.abre(QStringLiteral("totTrib"));
  e.campo(QStringLiteral("indTotTrib"), QStringLiteral("0"));
  e.fecha();
  e.fecha();            // trib
  e.fecha();            // valores
  w.writeEndElement();  // infDPS
  w.writeEndElement();  // DPS
  // Must come after the last read, since entries are marked as they are read: taken earlier, it
  // would list values that were still to be placed.
  r.SemLugar = L.semLugar();
  r.Ok = true;
  return r;
}

}  // namespace

// Just composes the path; whether the schema is there is checked by ValidarDPS.
QString PastaSchemasNFSeNacional(const QString& PastaPrograma) {
  return QDir(PastaPrograma).filePath(QStringLiteral("nfse/schemas"));
}

// A refusal discards whatever monta had filled and returns a fresh result with the message, such
// as "... falta o CEP do tomador.". Exceptions of other types pass through to the caller.
ResultadoDPS MontarDPS(const QStringList& LinhasTx2, const OpcoesDPS& Opcoes) {
  try {
    return monta(LinhasTx2, Opcoes);
  } catch (const Falta& f) {
    ResultadoDPS r;
    r.Erro =
        QStringLiteral("A DPS do padrão nacional da NFS-e não pode ser montada: falta ") + f.Texto + QLatin1Char('.');
    return r;
  }
}

// The names tell the signer the document's root and the element to sign, and must match those
// monta writes. Nothing is caught here, so a direct caller has to handle the exceptions that
// GerarDPSAssinada turns into a message.
QByteArray AssinarDPS(TDFeSSL& Ssl, const QByteArray& Dps) {
  return Ssl.Assinar(Dps, QStringLiteral("DPS"), QStringLiteral("infDPS"));
}

bool ValidarDPS(TDFeSSL& Ssl, const QByteArray& Dps, const QString& PastaSchemas, QString& Erro) {
  // Cleared first, so a text from an earlier call does not survive a successful validation.
  Erro.clear();
  const QString arquivo = QDir(PastaSchemas).filePath(QLatin1String(ArquivoSchemaDPS));
  // Tested apart so that a missing file is reported as such, with its folder, and not as a fault
  // of the document.
  if (!QFileInfo::exists(arquivo)) {
    Erro = QStringLiteral("Schema da DPS da NFS-e não encontrado em ") + QDir::toNativeSeparators(PastaSchemas);
    return false;
  }
  QString achados;
  if (Ssl.Validar(Dps, arquivo, achados)) return true;
  Erro = QStringLiteral("A DPS da NFS-e não é válida pelo schema do padrão nacional:\r\n") + achados;
  return false;
}

ResultadoDPS GerarDPSAssinada(const QStringList& LinhasTx2, const OpcoesDPS& Opcoes, TDFeSSL& Ssl,
                              const QString& PastaSchemas) {
  ResultadoDPS r = MontarDPS(LinhasTx2, Opcoes);
  if (!r.Ok) return r;
  // MontarDPS left it true. Without this reset, a failed signature would return the unsigned XML
  // marked as good.
  r.Ok = false;
  try {
    // When signing throws, the assignment does not happen and r.Xml still holds the unsigned
    // document.
    r.Xml = AssinarDPS(Ssl, r.Xml);
  } catch (const EKvErro& e) {
    r.Erro = QStringLiteral("Não foi possível assinar a DPS da NFS-e: ") + e.mensagem();
    return r;
  } catch (const std::exception& e) {
    r.Erro = QStringLiteral("Não foi possível assinar a DPS da NFS-e: ") + QString::fromUtf8(e.what());
    return r;
  }
  // The outcome of the validation is the final one. On failure the signed XML, the Id and the list
  // stay in the result next to the message, so callers must test Ok before using the XML.
  r.Ok = ValidarDPS(Ssl, r.Xml, PastaSchemas, r.Erro);
  return r;
}

}  // namespace nfse
