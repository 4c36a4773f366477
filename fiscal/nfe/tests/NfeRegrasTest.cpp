// The NF-e screen's rules as tables: the emission forms and the FS-DA moment, the
// waits, the register checks, the note's recorded state, the state of an answer,
// the key from a stored XML, the text helpers, the list's filter and the XML
// readers.
#include <gtest/gtest.h>

#include <QDateTime>

#include "fiscal/nfce/NFCeRegras.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeRegras.h"
#include "fiscal/tests/NFeTesteComum.h"
#include "platform/KvRelatorioPaginas.h"

using namespace nfetela;

namespace {

// An item's texts: a model 65 note carries the serials under its description,
// a model 55 note under the detailed text; without the option the detailed text
// is the product's.
TEST(NfeRegras, TextosDoItemPorModeloESeriais) {
  // The product's short description and its detailed text are kept distinct, so a row shows which
  // of the two landed in xProd and which in infAdProd.
  const QString desc = QStringLiteral("CELULAR X"), det = QStringLiteral("Celular X 128 GB preto");
  const QStringList seriais{QStringLiteral("S1"), QStringLiteral("S2")};
  const struct {
    const char* caso;
    QStringList seriais;
    // normal picks the detailed text alone as the item's name; when false, the short description
    // is the name and the detailed text goes to infAdProd. exibe turns the serials on. With
    // serials present and exibe on, the split into desc and det holds even though normal is true;
    // with exibe off, the serials are ignored and normal decides again.
    bool normal, exibe;
    const char* modelo;
    QString xProd, infAdProd;
  } casos[] = {
      {"55 com seriais", seriais, true, true, "55", desc, det + "\r\nSeriais: S1 | S2"},
      {"65 com seriais", seriais, true, true, "65", desc + "\r\nSeriais: S1 | S2", det},
      {"sem seriais, normal", {}, true, true, "65", det, ""},
      {"sem seriais, resumida", {}, false, true, "55", desc, det},
      {"sem a opção, normal", seriais, true, false, "65", det, ""},
      {"sem a opção, resumida", seriais, false, false, "55", desc, det},
  };
  for (const auto& c : casos) {
    // For model 65 with S1 and S2 the name becomes "CELULAR X", a line break and "Seriais: S1 |
    // S2", and infAdProd stays the bare detailed text. For model 55 the same suffix closes
    // infAdProd instead and the name stays short.
    const TextosItemNFe t = TextosDoItemNFe(desc, det, c.seriais, c.normal, c.exibe, QString::fromLatin1(c.modelo));
    EXPECT_EQ(t.xProd, c.xProd) << c.caso;
    EXPECT_EQ(t.infAdProd, c.infAdProd) << c.caso;
  }
}

// A QString cannot be streamed into a std::ostream, so the failure messages and traces below pass
// through this conversion.
std::string s(const QString& t) { return t.toStdString(); }

}  // namespace

// Covers two rules: which emission form numbers may be saved, and when a reason and a moment are
// accepted for entering FS-DA contingency.
TEST(NfeRegras, FormasDeEmissaoEContingenciaFSDA) {
  // SCAN (2), DPEC (3), security form (1) and offline (8) are not saved.
  for (int f = 0; f <= 8; ++f)
    EXPECT_EQ(FormaEmissaoAceita(f), f == 0 || f == 4 || f == 5 || f == 6 || f == 7) << f;
  EXPECT_TRUE(QString::fromUtf8(MensagemFormaEmissao).contains(QStringLiteral("NORMAL, SCAN, DPEC ou FSDA")));

  // The current moment is passed in rather than read from the clock, so the limits can be tested
  // to the second. The accepted window includes both its ends: here it runs from 14/02/2024
  // 10:20:30, exactly 30 days back, to 15/03/2024 10:20:30. One second outside on either side is
  // refused.
  const QDateTime agora(QDate(2024, 3, 15), QTime(10, 20, 30));
  // Writes a moment in the form the rule reads back, day first and with seconds. Dropping the
  // seconds would make the one-second rows equal to their neighbours.
  auto texto = [](const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); };
  struct Caso {
    // The ending tells which rule refused. A reason made of blanks counts as not given, while an
    // untouched mask and 31/02/2024, a day that does not exist, share the text about an invalid
    // moment.
    QString motivo, momento, fim;  // fim: the refusal's ending, empty when accepted
  } casos[] = {
      {QStringLiteral("Sem internet"), texto(agora), QString()},
      {QStringLiteral("Sem internet"), texto(agora.addSecs(1)), QStringLiteral("igual ou superior a atual, verifique!")},
      {QStringLiteral("Sem internet"), texto(agora.addDays(-30)), QString()},
      {QStringLiteral("Sem internet"), texto(agora.addDays(-30).addSecs(-1)),
       QStringLiteral("superior a 30 dias, verifique!")},
      {QStringLiteral("  "), texto(agora), QStringLiteral("motivo de entrar em contingência deve ser informado, verifique!")},
      {QStringLiteral("Sem internet"), QStringLiteral("__/__/____ __:__:__"),
       QStringLiteral("deve ser válida, verifique!")},
      {QStringLiteral("Sem internet"), QStringLiteral("31/02/2024 10:00:00"), QStringLiteral("deve ser válida, verifique!")},
  };
  for (const Caso& c : casos) {
    const QString r = RecusaContingenciaFSDA(c.motivo, c.momento, agora);
    // An accepted row must give an empty text. A refused one must open with a comma and a space as
    // well as close with the row's ending, so a change to either end of the message fails here.
    if (c.fim.isEmpty()) EXPECT_TRUE(r.isEmpty()) << s(c.momento) << " " << s(r);
    else EXPECT_TRUE(r.startsWith(u", ") && r.endsWith(c.fim)) << s(c.momento) << " " << s(r);
  }
}

// A wait typed as a small number counts as seconds and a larger one as milliseconds: "5" gives
// 5000 and "999" gives 999000, but "1500" stays 1500. A dot is taken as a thousands mark, so
// "1.500" is also 1500, while a comma, a sign, letters or an empty text are refused. Zero is a
// valid wait.
TEST(NfeRegras, EsperasDoRetorno) {
  struct Caso {
    const char* texto;
    bool numero;
    unsigned ms;
  } casos[] = {{"5", true, 5000}, {"1500", true, 1500}, {"999", true, 999000}, {"0", true, 0}, {"abc", false, 0},
               {"", false, 0},    {"-3", false, 0}, {"1.500", true, 1500}, {"1,5", false, 0}};
  for (const Caso& c : casos) {
    // 77 is a marker that no row expects as a result. Finding it unchanged after a refusal proves
    // that the output is written only when the text is a number, so a caller's earlier value
    // survives.
    unsigned ms = 77;
    EXPECT_EQ(EsperaMilissegundos(QLatin1String(c.texto), &ms), c.numero) << c.texto;
    if (c.numero) EXPECT_EQ(ms, c.ms) << c.texto;
    else EXPECT_EQ(ms, 77u) << c.texto;
  }
}

// The warning starts when fewer than ten days are left: nine days ahead warns, ten does not. The
// reference day is a parameter, which keeps the result independent of the day the test runs.
TEST(NfeRegras, VencimentoDoCertificado) {
  const QDate hoje(2024, 3, 15);
  EXPECT_TRUE(nfcetela::CertificadoVencendo(hoje.addDays(9), hoje));
  EXPECT_FALSE(nfcetela::CertificadoVencendo(hoje.addDays(10), hoje));
}

TEST(NfeRegras, ChecagensDosCadastros) {
  // The values are given by position, so they must follow the declaration order of CadastroNFe; a
  // field inserted in the middle of that type would shift the texts silently, since the values
  // here are all strings.
  const CadastroNFe emitente{QStringLiteral("11.222.333/0001-81"), QString(), QStringLiteral("Mercearia"),
                             QStringLiteral("Boa Vista"), QStringLiteral("Rua A"), QStringLiteral("10"),
                             QStringLiteral("Centro"), QStringLiteral("Sao Paulo"), QStringLiteral("SP"),
                             QStringLiteral("01001-000"), QStringLiteral("(11) 3333-4444"), QStringLiteral("3550308")};
  // This party has a CPF and no CNPJ, and no telephone. Neither gap is reported for the recipient,
  // whereas the rows below show both fields being asked of the issuer.
  const CadastroNFe destinatario{QString(), QStringLiteral("529.982.247-25"), QStringLiteral("Ana"), QStringLiteral("ANA"),
                                 QStringLiteral("Rua B"), QStringLiteral("5"), QStringLiteral("Centro"),
                                 QStringLiteral("Sao Paulo"), QStringLiteral("SP"), QStringLiteral("01002-000"),
                                 QString(), QStringLiteral("3550308")};
  // The starting pair must raise nothing. Otherwise a line found in the loop below could come from
  // these records and not from the one field the row changes.
  EXPECT_TRUE(ChecaCadastros(emitente, destinatario, false).isEmpty());

  struct Caso {
    bool doEmitente;
    // A pointer to a member lets the row name the field to spoil, so one loop serves both parties
    // and all the fields listed.
    QString CadastroNFe::*campo;
    QString valor;
    QString linha;
    // Tells whether the missing data stops the note. In this table only the issuer's district and
    // telephone are reported without blocking.
    bool bloqueia;
    bool em65;  // also checked for a model 65 movement
  };
  // Spoiled values are not all empty. "---" and "sem" hold no digits and count as missing, a
  // single blank counts as no number, and "0100" and "0100-00" fall short of the eight digits of a
  // CEP. For model 65 just the city code of either party and the issuer's company name are still
  // asked.
  const Caso casos[] = {
      {false, &CadastroNFe::CodigoCidade, QString(),
       QStringLiteral(" O código da cidade [Sao Paulo] do destinatário não está preenchido!"), true, true},
      {true, &CadastroNFe::CodigoCidade, QString(), QStringLiteral(" O código da cidade [Sao Paulo] do emitente não está preenchido!"),
       true, true},
      {false, &CadastroNFe::Cpf, QStringLiteral("---"),
       QStringLiteral(" O cadastro do destinatário está faltando CPF ou CNPJ verifique!"), true, false},
      {false, &CadastroNFe::Cep, QStringLiteral("0100"),
       QStringLiteral(" O cadastro do destinatário está faltando CEP ou está fora de padrão verifique!"), true, false},
      {false, &CadastroNFe::Endereco, QString(), QStringLiteral(" O cadastro do destinatário está faltando o ENDEREÇO verifique!"),
       true, false},
      {false, &CadastroNFe::Numero, QStringLiteral(" "),
       QStringLiteral(" O cadastro do destinatário está faltando o NÚMERO verifique!"), true, false},
      {false, &CadastroNFe::Bairro, QString(), QStringLiteral(" O cadastro do destinatário está faltando o BAIRRO verifique!"),
       true, false},
      {false, &CadastroNFe::Uf, QString(), QStringLiteral(" O cadastro do destinatário está faltando a UF verifique!"), true,
       false},
      {true, &CadastroNFe::Cnpj, QString(), QStringLiteral(" O cadastro do EMITENTE está faltando CNPJ verifique!"), true, false},
      {true, &CadastroNFe::Razao, QString(), QStringLiteral(" O cadastro do EMITENTE está faltando RAZÃO SOCIAL verifique!"),
       true, true},
      {true, &CadastroNFe::Fantasia, QString(), QStringLiteral(" O cadastro do EMITENTE está faltando a FANTASIA verifique!"),
       true, false},
      {true, &CadastroNFe::Numero, QString(), QStringLiteral(" O cadastro do EMITENTE está faltando o NÚMERO verifique!"), true,
       false},
      {true, &CadastroNFe::Bairro, QString(), QStringLiteral(" O cadastro do EMITENTE está faltando o Bairro verifique!"), false,
       false},
      {true, &CadastroNFe::Cep, QStringLiteral("0100-00"),
       QStringLiteral(" O cadastro do EMITENTE está faltando o CEP ou está fora do padrão verifique!"), true, false},
      {true, &CadastroNFe::Fone, QStringLiteral("sem"), QStringLiteral(" O cadastro do EMITENTE está faltando o TELEFONE verifique!"),
       false, false},
  };
  for (const Caso& c : casos) {
    // Each row runs for both models, because a rule that wrongly reached model 65 would show only
    // as an extra line there.
    for (const bool m65 : {false, true}) {
      SCOPED_TRACE(s(c.linha) + (m65 ? " 65" : " 55"));
      // Both records are copied afresh from the accepted pair, so the field spoiled by one row
      // does not carry over to the next.
      CadastroNFe e = emitente, d = destinatario;
      (c.doEmitente ? e : d).*c.campo = c.valor;
      const QList<Checagem> l = ChecaCadastros(e, d, m65);
      // The line is looked up by its whole text, wherever it stands in the list, so the order of
      // the checks and other lines raised by the same gap do not matter.
      const auto it = std::find_if(l.begin(), l.end(), [&](const Checagem& k) { return k.Linha == c.linha; });
      if (m65 && !c.em65) {
        EXPECT_TRUE(it == l.end());
        continue;
      }
      // This must be an ASSERT: the next line dereferences the iterator, which is undefined
      // behaviour at the end of the list. A failure here leaves the whole test, so later rows do
      // not run.
      ASSERT_TRUE(it != l.end());
      EXPECT_EQ(it->Bloqueia, c.bloqueia);
    }
  }
  // A city without its code and without a CEP: the code is missing for the NF-e only.
  CadastroNFe d = destinatario;
  // Clearing the CEP along with the code changes the outcome. With a CEP present, the first row of
  // the table expects the line naming the city for both models; without one, the NF-e gets the
  // line about obtaining the code, and model 65 gets no line at all.
  d.Cep.clear();
  d.CodigoCidade.clear();
  QStringList linhas;
  for (const Checagem& k : ChecaCadastros(emitente, d, false)) linhas << k.Linha;
  EXPECT_TRUE(linhas.contains(
      QStringLiteral(" O cadastro do destinatário está faltando a CIDADE para que seja obtido o CÓDIGO DA CIDADE verifique!")));
  EXPECT_TRUE(ChecaCadastros(emitente, d, true).isEmpty());
  // The joined message opens with a comma and an introduction, and the first check follows on a
  // new line, keeping its own leading blank.
  EXPECT_TRUE(MensagemChecagens(ChecaCadastros(emitente, d, false))
                  .startsWith(QStringLiteral(", foi constatado a falta de dados que influênciará na geração da nota, favor "
                                             "verifique abaixo:\r\n O cadastro")));
}

// The recorded reason and the emission form decide together. An authorised note shows its SVC
// authority for forms 5, 6 and 7, and plain "Autorizado" for 0 and 1. Without a reason, forms 3
// and 4 have a state of their own and the others listed are pending. A rejection is pending, and a
// cancellation overrides the authorisation.
TEST(NfeRegras, EstadoDaNotaGravada) {
  struct Caso {
    const char* motivo;
    int forma;
    const char* estado;
  } casos[] = {
      {"Autorizado o uso da NF-e", 0, "Autorizado"},
      {"Autorizado o uso da NF-e", 5, "SVCAN"},
      {"Autorizado o uso da NF-e", 6, "SVCRS"},
      {"Autorizado o uso da NF-e", 7, "SVCSP"},
      {"Autorizado o uso da NF-e", 1, "Autorizado"},
      {"", 3, "DPEC"},
      {"", 4, "FSDA"},
      // Neither sent nor authorised: pending, whatever the form.
      {"", 5, "Pendente Autorização"},
      {"", 1, "Pendente Autorização"},
      {"", 8, "Pendente Autorização"},
      {"Rejeicao: Duplicidade de NF-e", 0, "Pendente Autorização"},
      {"Cancelamento de NF-e homologado", 0, "Cancelada"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(StatusNotaDanfe(QString::fromUtf8(c.motivo), c.forma), QString::fromUtf8(c.estado))
        << c.motivo << " " << c.forma;
  // The argument is not the tpAmb code of the NF-e layout, in which 1 is production and 2 is
  // homologation. Passing that code here would name the wrong environment.
  EXPECT_EQ(TextoAmbiente(1), QStringLiteral("Homologação"));
  EXPECT_EQ(TextoAmbiente(0), QStringLiteral("Produção"));
  // A denied note keeps the pending picture.
  EXPECT_EQ(nfcetela::FiguraDoStatus(QStringLiteral("Denegada")), nfcetela::Figura::Pendente);
  EXPECT_EQ(nfcetela::FiguraDoStatus(QStringLiteral("Pendente Autorização")), nfcetela::Figura::Pendente);
  EXPECT_EQ(nfcetela::FiguraDoStatus(QStringLiteral("FSDA")), nfcetela::Figura::Contingencia);
  // The NF-e list's pictures: the SVC-RS authority is a contingency, the other
  // SVC texts and a denied note stay pending.
  using nfcetela::Figura;
  // The comparison is made on the state's text, so these strings must match what StatusNotaDanfe
  // returns. An empty state falls to the pending picture.
  const std::pair<const char*, Figura> figuras[] = {
      {"Autorizado", Figura::Emitida},       {"Pendente Autorização", Figura::Pendente},
      {"DPEC", Figura::Contingencia},        {"FSDA", Figura::Contingencia},
      {"SVCRS", Figura::Contingencia},       {"Cancelada", Figura::Cancelada},
      {"Denegada", Figura::Pendente},        {"SVCAN", Figura::Pendente},
      {"SVCSP", Figura::Pendente},           {"", Figura::Pendente}};
  for (const auto& [status, figura] : figuras)
    EXPECT_EQ(FiguraDoStatusNFe(QString::fromUtf8(status)), figura) << status;
}

TEST(NfeRegras, EstadoDaRespostaEChaveDoXml) {
  // Filled by the last of the answer checks, through the optional second argument; the others
  // leave that argument out.
  QString motivo;
  EXPECT_EQ(StatusDaResposta(QStringLiteral("<retConsSitNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                            "</retConsSitNFe>")),
            QStringLiteral("Autorizado"));
  // A cancelled note's answer holds its authorisation too.
  EXPECT_EQ(StatusDaResposta(QStringLiteral("<retConsSitNFe><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado"
                                            "</xMotivo><protNFe><xMotivo>Autorizado o uso da NF-e</xMotivo></protNFe>")),
            QStringLiteral("Cancelada"));
  // Cancelled out of time: its own status, the protocol of the authorisation after it.
  for (const char* status : {"151", "155"})
    EXPECT_EQ(StatusDaResposta(QStringLiteral("<retConsSitNFe><cStat>%1</cStat><xMotivo>Cancelamento homologado fora "
                                              "de prazo</xMotivo><protNFe><infProt><cStat>100</cStat><xMotivo>"
                                              "Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                                   .arg(QLatin1String(status))),
              QStringLiteral("Cancelada"))
        << status;
  // The event's text is enough for a cancellation, even though there is no cStat and the reason
  // beside it still says authorised. Testing for the authorisation first would show a cancelled
  // note as valid.
  EXPECT_EQ(StatusDaResposta(QStringLiteral("<a><xEvento>Cancelamento Homologado</xEvento>"
                                            "<xMotivo>Autorizado o uso da NF-e</xMotivo></a>")),
            QStringLiteral("Cancelada"));
  // Authorised out of time: the protocol's status, whatever the motive says after it.
  EXPECT_EQ(StatusDaResposta(QStringLiteral("<retConsSitNFe><cStat>150</cStat><xMotivo>Autorizado o uso da NF-e, "
                                            "autorizacao fora de prazo</xMotivo><protNFe><infProt Id=\"ID1\"><cStat>150"
                                            "</cStat><xMotivo>Autorizado o uso da NF-e, autorizacao fora de prazo"
                                            "</xMotivo></infProt></protNFe></retConsSitNFe>")),
            QStringLiteral("Autorizado"));
  // "0" stands for an answer that is neither an authorisation nor a cancellation. A denied note
  // and a note unknown to the authority both give it, so a caller needs the reason to tell them
  // apart.
  EXPECT_EQ(StatusDaResposta(QStringLiteral("<protNFe><infProt><cStat>110</cStat><xMotivo>Uso Denegado</xMotivo>"
                                            "</infProt></protNFe>")),
            QStringLiteral("0"));
  // The reason is handed back even when the status is "0", with its accents intact, so the screen
  // can show why there is no state.
  EXPECT_EQ(StatusDaResposta(QStringLiteral("<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta</xMotivo>"), &motivo),
            QStringLiteral("0"));
  EXPECT_EQ(motivo, QStringLiteral("Rejeição: NF-e não consta"));

  // A key has 44 digits. In this one 35 is the state, 2403 the year and month, then come the
  // issuer's CNPJ, model 55, series 001 and number 000000123.
  const QString chave = QStringLiteral("35240311222333000181550010000001231000001234");
  // The key may come from the chNFe element or, in the next check, from the Id attribute, whose
  // "NFe" prefix is dropped. Both give the same text, with "-nfe" added at the end.
  EXPECT_EQ(ChaveDoXml(QStringLiteral("<x><chNFe>") + chave + QStringLiteral("</chNFe></x>")), chave + QStringLiteral("-nfe"));
  EXPECT_EQ(ChaveDoXml(QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe") + chave + QStringLiteral("\">")),
            chave + QStringLiteral("-nfe"));
  // With no key in the XML the result is empty, not a bare "-nfe", so a caller can test for it.
  EXPECT_TRUE(ChaveDoXml(QStringLiteral("<NFe/>")).isEmpty());

  // The text between two tags.
  struct Caso {
    // antes is what the variable holds before the call and depois what it must hold after it;
    // equal values mean that the call left it alone.
    QString texto, abre, fecha, antes, depois;
  } casos[] = {
      {QStringLiteral("<ide><mod>55</mod></ide>"), QStringLiteral("<mod>"), QStringLiteral("</mod>"), QString(), QStringLiteral("55")},
      {QStringLiteral("<IDE><MOD>65</MOD>"), QStringLiteral("<mod>"), QStringLiteral("</mod>"), QString(), QStringLiteral("65")},
      {QStringLiteral("<mod>55"), QStringLiteral("<mod>"), QStringLiteral("</mod>"), QStringLiteral("x"), QStringLiteral("x")},
      {QStringLiteral("</mod><mod>55"), QStringLiteral("<mod>"), QStringLiteral("</mod>"), QStringLiteral("x"), QStringLiteral("x")},
      {QStringLiteral("[chNFe:123]"), QStringLiteral("[chNFe:"), QStringLiteral("]"), QString(), QStringLiteral("123")},
  };
  for (const Caso& c : casos) {
    QString v = c.antes;
    // The tags match whatever their case, so "<mod>" finds "<MOD>65</MOD>". When the closing tag
    // is absent, or stands only before the opening one, the variable keeps its earlier content. A
    // caller that reuses a variable must therefore clear it first if it wants to notice a missing
    // tag.
    nfcetela::ExtractBetweenTags(c.texto, c.abre, c.fecha, v);
    EXPECT_EQ(v, c.depois) << s(c.texto);
  }
  // A three-digit code loses its first digit, which is the origin of the goods, so 060 becomes 60.
  // Codes of two or four digits pass unchanged: cutting 0102 as well would give another code.
  EXPECT_EQ(CstReduzido(QStringLiteral("060")), QStringLiteral("60"));
  EXPECT_EQ(CstReduzido(QStringLiteral("60")), QStringLiteral("60"));
  EXPECT_EQ(CstReduzido(QStringLiteral("0102")), QStringLiteral("0102"));
}

TEST(NfeRegras, PerguntasDaCfop) {
  nfcetela::ItemTributario i;
  i.Modelo65 = true;
  i.Cst = QStringLiteral("000");
  // The lambda holds the item by reference and rewrites only the CFOP and the direction. Any other
  // field set on the item stays for the calls that follow, so the order of the checks matters.
  auto perguntas = [&](const char* cfop, const char* tpNF) {
    i.Cfop = QLatin1String(cfop);
    i.TpNF = QLatin1String(tpNF);
    return nfcetela::PerguntasCodigoTributario(i, QStringLiteral("ana"));
  };
  // The size is asserted before first() is called on the same question below, since first() on an
  // empty list is an error. A CFOP beginning with 1 is an entry and one beginning with 5 an exit,
  // while tpNF is "0" for an entry and "1" for an exit; a question is raised when the two
  // disagree.
  ASSERT_EQ(perguntas("1102", "1").size(), 1);
  EXPECT_TRUE(perguntas("1102", "1").first().contains(QStringLiteral("não é utilizado para documentos de saída")));
  EXPECT_TRUE(perguntas("5102", "1").isEmpty());
  EXPECT_TRUE(perguntas("5102", "0").first().contains(QStringLiteral("documentos de Entrada")));
  EXPECT_TRUE(perguntas("1102", "0").isEmpty());
  // The retained ICMS's question.
  i.Icms = 18;
  // With 18 against 12 and the calculation turned on, the 5102 exit that raised no question above
  // now raises one. These fields have to be set after the CFOP checks, whose empty results they
  // would spoil.
  i.IcmsSt = 12;
  i.CalcularIcmsRetido = true;
  EXPECT_TRUE(perguntas("5102", "1").first().contains(QStringLiteral("ICMS está maior que a do ICMS-ST")));
}

TEST(NfeRegras, TextosDoMovimento) {
  EXPECT_EQ(TabelaDoMovimento(QStringLiteral("OS-00000012")), QStringLiteral("os"));
  // "OS" is recognised beyond the start of the code, so a sale prefix with OS inside still leads
  // to the service order table.
  EXPECT_EQ(TabelaDoMovimento(QStringLiteral("VN-0000OS12")), QStringLiteral("os"));
  EXPECT_EQ(TabelaDoMovimento(QStringLiteral("VN-00000012")), QStringLiteral("venda"));
  EXPECT_TRUE(RecipienteFornecedor(QStringLiteral("CP-00000001")));
  // The prefix is compared without regard to case.
  EXPECT_TRUE(RecipienteFornecedor(QStringLiteral("ei-1")));
  EXPECT_FALSE(RecipienteFornecedor(QStringLiteral("VN-00000001")));
  EXPECT_TRUE(MovimentoDeImportacao(QStringLiteral("DF-1")));
  EXPECT_FALSE(MovimentoDeImportacao(QStringLiteral("FR-1")));
  EXPECT_EQ(NumeroFiscal(QStringLiteral("123")), QStringLiteral("00000123"));
  // The digits are gathered and filled to eight places, the slash is dropped and the letter goes
  // after them: 12/3A gives 00000123A. An empty number stays empty and does not become eight
  // zeros.
  EXPECT_EQ(NumeroFiscal(QStringLiteral("12/3A")), QStringLiteral("00000123A"));
  EXPECT_EQ(NumeroFiscal(QString()), QString());
  // Just the first ampersand gives way to the percent sign; the second stays as typed.
  EXPECT_EQ(ChaveDestinatario(QStringLiteral("PAO & CIA & FILHOS")), QStringLiteral("PAO % CIA & FILHOS"));
  // The codes are those of idDest in the NF-e: 1 within the state, 2 between states, 3 abroad.
  // "EX" gives 3, and the states are compared without regard to case, so "SP" and "sp" are the
  // same one.
  EXPECT_EQ(IdDestino(QStringLiteral("EX"), QStringLiteral("SP")), QStringLiteral("3"));
  EXPECT_EQ(IdDestino(QStringLiteral("rj"), QStringLiteral("SP")), QStringLiteral("2"));
  EXPECT_EQ(IdDestino(QStringLiteral("SP"), QStringLiteral("sp")), QStringLiteral("1"));
  // The mask is removed from a number, but a text such as "Isento" must pass through as it is,
  // because stripping it to digits would leave nothing.
  EXPECT_EQ(InscricaoEmitente(QStringLiteral("110.042.490.114")), QStringLiteral("110042490114"));
  EXPECT_EQ(InscricaoEmitente(QStringLiteral("Isento")), QStringLiteral("Isento"));
  EXPECT_EQ(nfcetela::NumeroNotaMovimento(123), QStringLiteral("000123"));
  // Six places is a minimum and not a limit: a longer number is not cut.
  EXPECT_EQ(nfcetela::NumeroNotaMovimento(1000000), QStringLiteral("1000000"));
  EXPECT_EQ(FormataValor(QStringLiteral("1234,5")), QStringLiteral("1.234,50"));
  // A typed freight that is no amount is left as typed (it was made 0,00), for
  // the build to refuse it on its field.
  for (const char* t : {"abc", "12,5O", "1,2,3"}) EXPECT_EQ(FormataValor(QString::fromUtf8(t)), QString::fromUtf8(t)) << t;
  // A cleared freight is no freight, 0,00 as the pattern writes it, not a blank
  // left in the field; an amount with more decimals is left for the build to refuse.
  const std::pair<const char*, const char*> fretes[] = {
      {"", "0,00"}, {"  ", "0,00"}, {"7", "7,00"}, {"2.345,6", "2.345,60"}, {"10,555", "10,555"}};
  for (const auto& [digitado, formatado] : fretes)
    EXPECT_EQ(FormataValor(QString::fromUtf8(digitado)), QString::fromUtf8(formatado)) << digitado;
  // A company or key in a file name keeps no way out of its folder.
  EXPECT_EQ(NomeSemPasta(QStringLiteral("../LOJA\\..\\1/2")), QStringLiteral("LOJA12"));
  // Series and numbers of a reference.
  QString t = QStringLiteral("12");
  EXPECT_TRUE(nfcetela::FormataNumeroReferencia(t, 3));
  EXPECT_EQ(t, QStringLiteral("012"));
  t = QStringLiteral("345");
  // The text is changed in place and filled with zeros to the width given, here nine places for a
  // number after three for a series.
  EXPECT_TRUE(nfcetela::FormataNumeroReferencia(t, 9));
  EXPECT_EQ(t, QStringLiteral("000000345"));
  t = QStringLiteral("3A");
  // One letter is enough to refuse the text, and it is left as typed, without zeros in front.
  EXPECT_FALSE(nfcetela::FormataNumeroReferencia(t, 3));
  EXPECT_EQ(t, QStringLiteral("3A"));
}

TEST(NfeRegras, FiltroDaLista) {
  nfcetela::FiltroLista f;
  ParametrosSql p;
  QString erro;
  // A period needs both ends. A start with an untouched end mask gives an empty statement and the
  // reason in erro, so a caller must look at the result before running it.
  f.EmissaoInicio = QStringLiteral("01/03/2024 00:00");
  f.EmissaoFim = QStringLiteral("__/__/____ __:__");
  EXPECT_TRUE(SqlFiltroNFe(f, &p, &erro).isEmpty());
  EXPECT_TRUE(erro.startsWith(QStringLiteral(", quando escolher o período")));

  // The period's ends: a time typed counts to its minute; a day without its
  // time is the whole day.
  const struct {
    // Inicio and Fim are the typed texts, De and Ate the limits bound for them. An end of 17:45
    // becomes 17:45:59, which keeps a note issued at 17:45:30; a limit at second zero would lose
    // it. The mask's empty places may be underscores or blanks.
    const char *Inicio, *Fim, *De, *Ate;
  } periodos[] = {{"01/03/2024 08:30", "10/03/2024 17:45", "2024-03-01 08:30:00", "2024-03-10 17:45:59"},
                  {"01/03/2024 __:__", "10/03/2024 __:__", "2024-03-01 00:00:00", "2024-03-10 23:59:59"},
                  {"01/03/2024   :  ", "10/03/2024   :  ", "2024-03-01 00:00:00", "2024-03-10 23:59:59"}};
  for (const auto& c : periodos) {
    SCOPED_TRACE(c.Fim);
    f = nfcetela::FiltroLista();
    f.EmissaoInicio = QString::fromLatin1(c.Inicio);
    f.EmissaoFim = QString::fromLatin1(c.Fim);
    p.clear();
    erro.clear();
    EXPECT_FALSE(SqlFiltroNFe(f, &p, &erro).isEmpty()) << erro.toStdString();
    // Comparing the two values as one list also fixes their order, the start before the end, and
    // fails if either is bound twice.
    QStringList limites;
    for (const ParametroSql& x : p)
      if (x.Nome == u"inicio" || x.Nome == u"fim") limites << x.Valor.toString();
    EXPECT_EQ(limites, (QStringList{QString::fromLatin1(c.De), QString::fromLatin1(c.Ate)}));
  }

  // A day typed in part: its first place blank is the day itself; anything else
  // typed in part (a day blank or zero, a time begun) refuses the list naming its
  // field, never drops the period and lists every note. Both fields wholly empty
  // ask no period.
  const struct {
    // A null De means that no start may be bound, and an empty Erro that the filter is accepted.
    // The last row has both: two empty fields give a valid statement without a period. Where both
    // ends are bad, as in the third row, the start is the one named.
    const char *Inicio, *Fim, *De, *Erro;
  } parciais[] = {{" 5/03/2026 10:00", "10/03/2026   :  ", "2026-03-05 10:00:00", ""},
                  {"  /03/2026 10:00", "10/03/2026 17:45", nullptr, "inicial"},
                  {"  /03/2026   :  ", "00/04/2026   :  ", nullptr, "inicial"},
                  {"00/03/2026   :  ", "10/03/2026 17:45", nullptr, "inicial"},
                  {"_5/03/2026   :  ", "10/03/2026 17:45", nullptr, "inicial"},
                  {"05/03/2026 1_:__", "10/03/2026 17:45", nullptr, "inicial"},
                  {"05/03/2026 10:00", "  /03/2026   :  ", nullptr, "final"},
                  {"05/03/2026 10:00", " 0/03/2026   :  ", nullptr, "final"},
                  {"  /  /       :  ", "__/__/____ __:__", nullptr, ""}};
  for (const auto& c : parciais) {
    SCOPED_TRACE(std::string(c.Inicio) + " - " + c.Fim);
    f = nfcetela::FiltroLista();
    f.EmissaoInicio = QString::fromLatin1(c.Inicio);
    f.EmissaoFim = QString::fromLatin1(c.Fim);
    p.clear();
    erro.clear();
    const QString sql = SqlFiltroNFe(f, &p, &erro);
    QString de;
    for (const ParametroSql& x : p)
      if (x.Nome == u"inicio") de = x.Valor.toString();
    // Tests the first character, so an empty text takes the other branch.
    if (*c.Erro) {
      EXPECT_TRUE(sql.isEmpty());
      EXPECT_EQ(erro, QStringLiteral(", a data de emissão %1 informada não é válida, verifique!")
                          .arg(QString::fromLatin1(c.Erro)));
    } else {
      EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
      EXPECT_EQ(de, c.De ? QString::fromLatin1(c.De) : QString());
      // The condition and its bound value must come and go together: a placeholder without a
      // value, or a value without its placeholder, would fail when the query runs.
      EXPECT_EQ(sql.contains(QStringLiteral("emissao>=:inicio")), c.De != nullptr);
    }
  }

  // Typed texts are bound, never written into the statement.
  f = nfcetela::FiltroLista();
  f.Status = QStringLiteral("Pend");
  // The apostrophe and the percent sign are there on purpose. The first would end a quoted text if
  // it were written into the statement, and the second would act as a wildcard if it were not
  // escaped.
  f.Cliente = QStringLiteral("O'BRIEN 100%");
  f.NotaFiscal = QStringLiteral("12");
  erro.clear();
  p.clear();
  const QString sql = SqlFiltroNFe(f, &p, &erro);
  EXPECT_TRUE(erro.isEmpty());
  EXPECT_FALSE(sql.contains(QStringLiteral("BRIEN")));
  EXPECT_TRUE(sql.contains(QStringLiteral("danfe.tiponfcnfe='NFE'")));
  QStringList valores;
  for (const ParametroSql& x : p) valores << x.Nome + u'=' + x.Valor.toString();
  // The state and the client match from the start of the text, while the number matches anywhere
  // in it. The typed percent sign is escaped with a backslash and the last one is the wildcard
  // added by the filter. The order is that of the statement, not that in which the fields were set
  // above.
  EXPECT_EQ(valores, (QStringList{QStringLiteral("status=Pend%"), QStringLiteral("nota=%12%"),
                                  QStringLiteral("cliente=O'BRIEN 100\\%%")}));
}

TEST(NfeRegras, LeitoresDoXml) {
  QString d;
  // An accepted document gives an empty refusal and leaves its bare digits in d, ready to be
  // stored without the mask.
  EXPECT_TRUE(RecusaLeitorXml(QStringLiteral("11.222.333/0001-81"), {}, &d).isEmpty());
  EXPECT_EQ(d, QStringLiteral("11222333000181"));
  EXPECT_EQ(RecusaLeitorXml(QStringLiteral("11.222.333/0001-82"), {}, &d),
            QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!"));
  // The first nine digits work out to the check digits 25, so an ending of 26 is refused. The
  // length picks the rule: 14 digits are checked as a CNPJ and 11 as a CPF, and the four digits
  // tried next are neither.
  EXPECT_EQ(RecusaLeitorXml(QStringLiteral("529.982.247-26"), {}, &d),
            QStringLiteral(", Dígito Verificador do CPF Incorreto. Verifique !!!"));
  EXPECT_EQ(RecusaLeitorXml(QStringLiteral("1234"), {}, &d),
            QStringLiteral(", somente CNPJ ou CPF devem ser informados nesse campo!"));
  // Ten entries fill the list, and a valid CPF is then refused for the count alone. The entries
  // are all the same CNPJ, which shows that the limit counts entries and not distinct documents.
  QStringList dez;
  for (int i = 0; i < 10; ++i) dez << QStringLiteral("11222333000181");
  EXPECT_EQ(RecusaLeitorXml(QStringLiteral("52998224725"), dez, &d), QStringLiteral(", número máximo de 10 registros!"));
}

// The DANFE prints the amounts as the note's XML carries them: an item of 1,005
// prints 1,01 there, as on the note, not the 1,00 of its binary value.
TEST(NfeRegras, DanfeImprimeOsValoresArredondadosComoNoXml) {
  TNFe nota;
  nfeteste::preencherNota(nota, 55);
  // The value is set after the note is filled, so it replaces the one that preencherNota gave the
  // first item.
  nota.det.Items(0)->prod.vProd = 1.005;
  QStringList textos;
  // The texts of all pages are gathered, so the check does not depend on where the layout puts the
  // amount. Lista is read straight from the returned temporary, which the loop keeps alive because
  // Lista is a data member; a method returning a reference would not extend its life in the same
  // way before C++23.
  for (const auto& pagina : PaginasDanfeNFe(nota, OpcoesDanfeNFe()).Lista)
    for (const kv::rel::Item& i : pagina.Itens) textos << i.Texto;
  EXPECT_TRUE(textos.contains(QStringLiteral("1,01"))) << textos.join(u'|').toStdString();
  // The whole text of an item is compared, so "11,00" would not match. No other amount of the
  // filled note may print as exactly 1,00, or this check would fail for a reason unrelated to
  // rounding.
  EXPECT_FALSE(textos.contains(QStringLiteral("1,00"))) << textos.join(u'|').toStdString();
}

// The freight box prints the text of the note's own layout: a 3.10 note keeps
// "0 - EMITENTE" and "1 - DEST/REM", a 4.00 note the texts of its layout.
TEST(NfeRegras, DanfeFreteNoTextoDaVersaoDaNota) {
  struct Caso {
    double versao;
    TdfeModalidadeFrete frete;
    const char* texto;
  };
  // The same freight value is tried under both layouts, so the text can differ only through the
  // version: mfContaRemetente prints "0 - EMITENTE" under 3.10 and "0 - REMETENTE" under 4.00.
  const Caso casos[] = {{3.10, mfContaRemetente, "0 - EMITENTE"},
                        {3.10, mfContaDestinatario, "1 - DEST/REM"},
                        {4.00, mfContaRemetente, "0 - REMETENTE"},
                        {4.00, mfContaDestinatario, "1 - DESTINATARIO"},
                        {3.10, mfSemFrete, "9 - SEM FRETE"}};
  for (const Caso& c : casos) {
    TNFe nota;
    nfeteste::preencherNota(nota, 55);
    // The version and the freight are set after the filling, so the row's own values are the ones
    // printed.
    nota.infNFe.versao = c.versao;
    nota.transp.modFrete = c.frete;
    QStringList textos;
    for (const auto& pagina : PaginasDanfeNFe(nota, OpcoesDanfeNFe()).Lista)
      for (const kv::rel::Item& i : pagina.Itens) textos << i.Texto;
    EXPECT_TRUE(textos.contains(QString::fromUtf8(c.texto))) << c.versao << " " << c.texto;
  }
}
