/*
 * Translates the codes and descriptions of Brazilian electronic fiscal documents to and from the
 * program's enumerations. The usual case is a table of code and value pairs handed to
 * KV_CONVERSAO, which names a writer and a reader over the same rows. Conversions that do not fit
 * that shape are written out: ICMS situations are read and written by different codes, while
 * PIS/COFINS situations, card brands, events and schemas take their value from the position in an
 * array. Event codes repeat between document families, so StrToTpEventoDFe first picks a family's
 * converter by name from a registry and lets it read the code. The readers with an ok parameter
 * return a value even for an unknown code, so callers have to look at ok; StrToSchemaDFe throws
 * instead.
 */
#include "fiscal/pcnConversao.h"

#include "fiscal/pcnConversaoNFe.h"
#include "fiscal/pcnConversaoTabela.h"

#include <QLatin1StringView>

#include <vector>

using kvconv::Par;

// Tells whether the whole of codigo equals candidato, not just its beginning. candidato must be a
// zero-terminated text and not null. A null or empty codigo equals only the empty candidate. The
// hand-written searches below rely on it, so "10PART" finds the row read as "10part", while "10"
// does not.
bool kvconv::codigoIgual(const QString& codigo, const char* candidato) {
  // Codes are short ASCII texts: compared in place, letter case aside; a character
  // beyond ASCII goes to the library's comparison, which folds every case.
  const char16_t* c = reinterpret_cast<const char16_t*>(codigo.utf16());
  // The loop is bounded by the length of codigo; the end of the candidate is found inside the
  // loop, by its terminator.
  const qsizetype n = codigo.size();
  for (qsizetype i = 0; i < n; ++i) {
    // The cast matters where char is signed: a byte from 0x80 up would turn negative and the test
    // for characters beyond ASCII would miss it.
    const auto k = static_cast<unsigned char>(candidato[i]);
    const char16_t a = c[i];
    // This has to come before the equality test: a zero character inside codigo would otherwise
    // equal the terminator, and the loop would read on past the end of the candidate.
    if (k == 0) return false;  // the candidate is shorter
    if (a == k) continue;
    // The library call starts over with both full texts, so its answer does not depend on how far
    // the loop got. It reads the candidate as Latin-1, one character per byte.
    if (a >= 0x80 || k >= 0x80)
      return QString::compare(codigo, QLatin1StringView(candidato), Qt::CaseInsensitive) == 0;
    // Only A to Z are moved by 32. Without the range check, characters that merely lie 32 apart,
    // such as '@' (64) and '`' (96), would pass for the same letter.
    const auto minuscula = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x + 32) : x; };
    if (minuscula(a) != minuscula(k)) return false;
  }
  // The n characters agree, so the texts are equal only if the candidate ends here too. For "1"
  // against "10", candidato[1] is '0' and the answer is false.
  return candidato[n] == 0;
}

// ---------------------------------------------------------------------------------
// State codes
// ---------------------------------------------------------------------------------
namespace {
// One state's abbreviation and its number, searched from either side.
struct UFCodigo {
  const char* uf;
  int codigo;
};
// The 27 abbreviations and the 27 numbers each occur once, so going from one to the other and back
// returns the starting value. A repeated entry would be hidden behind the first, because both
// searches stop at the first hit.
const UFCodigo kUFs[] = {
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
    {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
};
}  // namespace

// Compares exactly, letter case included, unlike codigoIgual: "SC" gives 42 but "sc" gives -1.
int UFtoCUF(const QString& UF) {
  for (const auto& e : kUFs)
    if (UF == QLatin1StringView(e.uf)) return e.codigo;
  // There is no ok flag here; -1 is the only sign of an unknown state, and no row uses it as a
  // number.
  return -1;
}

// The reverse search: 35 gives "SP".
QString CUFtoUF(int CUF) {
  for (const auto& e : kUFs)
    if (e.codigo == CUF) return QString::fromLatin1(e.uf);
  // An unknown number gives an empty text. That includes the -1 of UFtoCUF, so a failed lookup
  // passed on to this function stays recognisable as empty.
  return QString();
}

// ---------------------------------------------------------------------------------
// Identification enumerations
// ---------------------------------------------------------------------------------
namespace {
// The row with the empty code pairs a field left blank with ipNenhum, a value of its own, and
// keeps it apart from the three real codes.
const Par<TdfeIndicadorPagamento> kIndPag[] = {{"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum}};
const Par<TdfeTipoImpressao> kTpImp[] = {{"0", tiSemGeracao},   {"1", tiRetrato}, {"2", tiPaisagem},
                                         {"3", tiSimplificado}, {"4", tiNFCe},    {"5", tiMsgEletronica}};
// Codes here start at "1", not "0" as in kTpImp. The pair in each row sets the code, so the
// enumerator's own number need not agree with it.
const Par<TdfeTipoEmissao> kTpEmis[] = {{"1", teNormal}, {"2", teContingencia}, {"3", teSCAN},
                                        {"4", teDPEC},   {"5", teFSDA},         {"6", teSVCAN},
                                        {"7", teSVCRS},  {"8", teSVCSP},        {"9", teOffLine}};
const Par<TdfeTipoAmbiente> kTpAmb[] = {{"1", taProducao}, {"2", taHomologacao}};
const Par<TdfeProcessoEmissao> kProcEmi[] = {{"0", peAplicativoContribuinte},
                                             {"1", peAvulsaFisco},
                                             {"2", peAvulsaContribuinte},
                                             {"3", peContribuinteAplicativoFisco}};
const Par<TdfeDestinoOperacao> kIdDest[] = {{"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};
const Par<TdfeConsumidorFinal> kIndFinal[] = {{"0", cfNao}, {"1", cfConsumidorFinal}};
// The codes jump from "5" to "9", which is why the value is paired with its text and not worked
// out from its position.
const Par<TdfePresencaComprador> kIndPres[] = {{"0", pcNao},
                                               {"1", pcPresencial},
                                               {"2", pcInternet},
                                               {"3", pcTeleatendimento},
                                               {"4", pcEntregaDomicilio},
                                               {"5", pcPresencialForaEstabelecimento},
                                               {"9", pcOutros}};
// As in kIndPag, the empty code has its own value, ecfVazio, next to the three model codes.
const Par<TdfeECFModRef> kECFModRef[] = {{"", ecfVazio}, {"2B", ecf2B}, {"2C", ecf2C}, {"2D", ecf2D}};
const Par<TdfeIndicadorProcesso> kIndProc[] = {
    {"0", iprSEFAZ}, {"1", iprJusticaFederal}, {"2", iprJusticaEstadual}, {"3", iprSecexRFB}, {"9", iprOutros}};
// Display names for the same five values as kIndProc. They are used only towards text, by
// IndProcToDescStr; a value added to one table needs its row in the other.
const Par<TdfeIndicadorProcesso> kIndProcDesc[] = {{"SEFAZ", iprSEFAZ},
                                                   {"JUSTIÇA FEDERAL", iprJusticaFederal},
                                                   {"JUSTIÇA ESTADUAL", iprJusticaEstadual},
                                                   {"SECEX / RFB", iprSecexRFB},
                                                   {"OUTROS", iprOutros}};
const Par<TdfeIndicadorTotal> kIndTot[] = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};
// The leading zero is part of the code: these are texts of two characters, not numbers.
const Par<TdfeModeloNF> kModeloNF[] = {{"01", mnfAvulsa}, {"04", mnfProdutor}};
const Par<TdfeTipoRodado> kTpRod[] = {{"00", trNaoAplicavel},   {"01", trTruck}, {"02", trToco},
                                      {"03", trCavaloMecanico}, {"04", trVAN},   {"05", trUtilitario},
                                      {"06", trOutros}};
const Par<TdfeTipoCarroceria> kTpCar[] = {{"00", tcNaoAplicavel}, {"01", tcAberta},         {"02", tcFechada},
                                          {"03", tcGraneleira},   {"04", tcPortaContainer}, {"05", tcSider}};
}  // namespace

// Each line gives the writer's name, the reader's name, the enumeration and its table. Both
// directions draw on the same rows, so changing a code in a table changes what is written and what
// is read together. kIndProcDesc is not in the list because it has no reader.
KV_CONVERSAO(IndpagToStr, StrToIndpag, TdfeIndicadorPagamento, kIndPag)
KV_CONVERSAO(TpImpToStr, StrToTpImp, TdfeTipoImpressao, kTpImp)
KV_CONVERSAO(TpEmisToStr, StrToTpEmis, TdfeTipoEmissao, kTpEmis)
KV_CONVERSAO(TpAmbToStr, StrToTpAmb, TdfeTipoAmbiente, kTpAmb)
KV_CONVERSAO(ProcEmiToStr, StrToProcEmi, TdfeProcessoEmissao, kProcEmi)
KV_CONVERSAO(DestinoOperacaoToStr, StrToDestinoOperacao, TdfeDestinoOperacao, kIdDest)
KV_CONVERSAO(ConsumidorFinalToStr, StrToConsumidorFinal, TdfeConsumidorFinal, kIndFinal)
KV_CONVERSAO(PresencaCompradorToStr, StrToPresencaComprador, TdfePresencaComprador, kIndPres)
KV_CONVERSAO(ECFModRefToStr, StrToECFModRef, TdfeECFModRef, kECFModRef)
KV_CONVERSAO(IndProcToStr, StrToIndProc, TdfeIndicadorProcesso, kIndProc)
KV_CONVERSAO(IndTotToStr, StrToIndTot, TdfeIndicadorTotal, kIndTot)
KV_CONVERSAO(ModeloNFToStr, StrToModeloNF, TdfeModeloNF, kModeloNF)
KV_CONVERSAO(TpRodToStr, StrToTpRod, TdfeTipoRodado, kTpRod)
KV_CONVERSAO(TpCarToStr, StrToTpCar, TdfeTipoCarroceria, kTpCar)

QString IndProcToDescStr(TdfeIndicadorProcesso t) { return kvconv::paraCodigo(t, kIndProcDesc); }

// ---------------------------------------------------------------------------------
// Tax situations
// ---------------------------------------------------------------------------------
namespace {
// The ten digits come first and the blank code last, with oeVazio as its value, so a blank origin
// is not taken for "0", oeNacional.
const Par<TdfeOrigemMercadoria> kOrig[] = {{"0", oeNacional},
                                           {"1", oeEstrangeiraImportacaoDireta},
                                           {"2", oeEstrangeiraAdquiridaBrasil},
                                           {"3", oeNacionalConteudoImportacaoSuperior40},
                                           {"4", oeNacionalProcessosBasicos},
                                           {"5", oeNacionalConteudoImportacaoInferiorIgual40},
                                           {"6", oeEstrangeiraImportacaoDiretaSemSimilar},
                                           {"7", oeEstrangeiraAdquiridaBrasilSemSimilar},
                                           {"8", oeNacionalConteudoImportacaoSuperior70},
                                           {"9", oeCodigo9},
                                           {"", oeVazio}};
// These are the codes as written one by one. Several of them share a group and a field position,
// which CSOSNIcmsToGrupo and CSOSNIcmsToTagPos work out separately.
const Par<TdfeCSOSNIcms> kCSOSN[] = {{"", csnVazio},  {"101", csn101}, {"102", csn102}, {"103", csn103},
                                     {"201", csn201}, {"202", csn202}, {"203", csn203}, {"300", csn300},
                                     {"400", csn400}, {"500", csn500}, {"900", csn900}};
// One row per value: code written, code read, field-ID position, description.
struct LinhaCST {
  // The key for the writing direction; each value has one row in kCST.
  TdfeCSTIcms valor;
  // May repeat between rows: cst10 and cstPart10 are both written "10". For that reason it cannot
  // serve to read a value back.
  const char* escrito;
  // Differs in every row, by a suffix or another number where the written code is shared, so a
  // text read matches one value at most.
  const char* lido;
  // Null where the value has no position, as for cst45; colunaCST then gives an empty text.
  const char* tagPos;
  // UTF-8 text with accents, which is why colunaCST decodes its cells as UTF-8.
  const char* descricao;
};
// In five rows the written and the read code differ: cstICMSOutraUF and the Part and Rep values.
// Writing one of these and reading it back gives the plain value: cstPart10 is written "10", and
// "10" is read as cst10. The cstVazio row must stay first, because StrToCSTICMS returns the first
// row's value for an unknown code.
const LinhaCST kCST[] = {
    {cstVazio, "", "", nullptr, "VAZIO"},
    {cst00, "00", "00", "02", "00 - TRIBUTAÇÃO NORMAL DO ICMS"},
    {cst10, "10", "10", "03", "10 - TRIBUTAÇÃO COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cst20, "20", "20", "04", "20 - TRIBUTAÇÃO COM REDUÇÃO DE BC DO ICMS"},
    {cst30, "30", "30", "05", "30 - TRIBUTAÇÃO ISENTA E COM COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cst40, "40", "40", "06", "40 - ICMS ISENÇÃO"},
    {cst41, "41", "41", "06", "41 - ICMS NÃO TRIBUTADO"},
    {cst45, "45", "45", nullptr, "45 - ICMS ISENTO, NÃO TRIBUTADO OU DIFERIDO"},
    {cst50, "50", "50", "06", "50 - ICMS SUSPENSÃO"},
    {cst51, "51", "51", "07", "51 - ICMS DIFERIDO"},
    {cst60, "60", "60", "08", "60 - ICMS COBRADO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
    {cst70, "70", "70", "09", "70 - TRIBUTAÇÃO COM REDUÇÃO DE BC E COBRANÇA DO ICMS POR SUBST. TRIBUTÁRIA"},
    {cst80, "80", "80", "10", "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST"},
    {cst81, "81", "81", "11", "81 - ICMS DEVIDO À OUTRA UF"},
    {cst90, "90", "90", "10", "90 - ICMS OUTROS"},
    {cstICMSOutraUF, "90", "91", nullptr,
     "90 - ICMS DEVIDO A UF DE ORIGEM DA PRESTACAO, QUANDO DIFERENTE DA UF DO EMITENTE"},
    {cstICMSSN, "SN", "SN", nullptr, "90 - SIMPLES NACIONAL"},
    {cstPart10, "10", "10part", "10a", "10 - TRIBUTADA E COM COBRANÇA DO ICMS POR SUBSTITUIÇÃO TRIBUTÁRIA - PARTILHA"},
    {cstPart90, "90", "90part", "10a", "90 - OUTROS - PARTILHA"},
    {cstRep41, "41", "41rep", "10b", "41 - NÃO TRIBUTADO - REPASSE"},
    {cstRep60, "60", "60rep", "10b", "60 - COBRADO ANTERIORMENTE POR SUBSTITUIÇÃO TRIBUTÁRIA - REPASSE"},
};

// Generic ToStr rule over one column of the CST table (nullptr cells have no row).
QString colunaCST(TdfeCSTIcms t, const char* LinhaCST::*coluna) {
  // The column arrives as a pointer to member, so one loop serves the written code, the position
  // and the description. The loop runs to the end, and a later row for the same value would
  // replace an earlier one.
  const char* r = nullptr;
  for (const auto& l : kCST)
    if (l.*coluna && l.valor == t) r = l.*coluna;
  // An empty cell, a null cell and a value without a row all look empty to the caller; only isNull
  // would tell the first from the other two.
  return r ? QString::fromUtf8(r) : QString();
}

// This enumeration has a blank code, dbiNenhum. kModBCST below has none.
const Par<TdfeDeterminacaoBaseIcms> kModBC[] = {
    {"0", dbiMargemValorAgregado}, {"1", dbiPauta}, {"2", dbiPrecoTabelado}, {"3", dbiValorOperacao}, {"", dbiNenhum}};
// The digits mean other things than in kModBC: "0" is dbisPrecoTabelado here but
// dbiMargemValorAgregado there. The two tables cannot stand in for each other.
const Par<TdfeDeterminacaoBaseIcmsST> kModBCST[] = {
    {"0", dbisPrecoTabelado},       {"1", dbisListaNegativa}, {"2", dbisListaPositiva}, {"3", dbisListaNeutra},
    {"4", dbisMargemValorAgregado}, {"5", dbisPauta},         {"6", dbisValorOperacao}};
// Codes run from "1" to "12" without padding, then jump to "16" and "90".
const Par<TdfeMotivoDesoneracaoICMS> kMotDes[] = {{"1", mdiTaxi},
                                                  {"2", mdiDeficienteFisico},
                                                  {"3", mdiProdutorAgropecuario},
                                                  {"4", mdiFrotistaLocadora},
                                                  {"5", mdiDiplomaticoConsular},
                                                  {"6", mdiAmazoniaLivreComercio},
                                                  {"7", mdiSuframa},
                                                  {"8", mdiVendaOrgaoPublico},
                                                  {"9", mdiOutros},
                                                  {"10", mdiDeficienteCondutor},
                                                  {"11", mdiDeficienteNaoCondutor},
                                                  {"12", mdiOrgaoFomento},
                                                  {"16", mdiOlimpiadaRio2016},
                                                  {"90", mdiSolicitadoFisco}};
// The rows are not in numeric order: "00", "49", "50" and "99" come before "01". The link between
// code and value is within each row, not in its place.
const Par<TdfeCSTIpi> kCSTIPI[] = {{"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01},
                                   {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51},
                                   {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};
// PIS and COFINS share the same 33 codes in declaration order.
const char* const kCodigosPisCofins[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                         "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                         "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
// Taken from the array itself, 33 at present, so the search in strToPisCofins follows when a code
// is added.
constexpr int kQtdPisCofins = sizeof(kCodigosPisCofins) / sizeof(kCodigosPisCofins[0]);

// Serves both the PIS and the COFINS enumeration. It holds only while each of them declares its
// values in the order of kCodigosPisCofins: the value with ordinal 9 is written "49", the tenth
// code.
template <typename E>
QString pisCofinsToStr(E t) {
  // The code comes from the value's position, so an enumerator inserted in the middle without its
  // code would shift the text of those after it.
  return kvconv::porOrdinal(t, kCodigosPisCofins);
}
// The inverse of pisCofinsToStr: the index of the matching code becomes the value. "49" stands at
// index 9 and gives the enumerator with ordinal 9.
template <typename E>
E strToPisCofins(bool& ok, const QString& s) {
  // -1 marks "not found", since 0 is a true result, the index of "01".
  int achado = -1;
  for (int i = 0; i < kQtdPisCofins; ++i)
    if (kvconv::codigoIgual(s, kCodigosPisCofins[i])) achado = i;
  ok = achado >= 0;
  // An unknown code gives ordinal 0, the same value as "01"; only ok tells the two apart.
  return static_cast<E>(ok ? achado : 0);
}

// The blank code and "3" both read as crtRegimeNormal, so the value no longer tells whether the
// field was filled in.
const Par<TdfeCRT> kCRT[] = {
    {"", crtRegimeNormal}, {"1", crtSimplesNacional}, {"2", crtSimplesExcessoReceita}, {"3", crtRegimeNormal}};
// Letters, not digits, with a separate value for a blank field.
const Par<TdfeISSQNcSitTrib> kSitTrib[] = {
    {"", stiVazio}, {"N", stiNormal}, {"R", stiRetida}, {"S", stiSubstituta}, {"I", stiIsenta}};
}  // namespace

// The CST of ICMS is absent because its read and written codes differ, and those of PIS and COFINS
// because they go by position; their functions follow one by one.
KV_CONVERSAO(OrigToStr, StrToOrig, TdfeOrigemMercadoria, kOrig)
KV_CONVERSAO(CSOSNIcmsToStr, StrToCSOSNIcms, TdfeCSOSNIcms, kCSOSN)
KV_CONVERSAO(ModBCToStr, StrToModBC, TdfeDeterminacaoBaseIcms, kModBC)
KV_CONVERSAO(ModBCSTToStr, StrToModBCST, TdfeDeterminacaoBaseIcmsST, kModBCST)
KV_CONVERSAO(MotDesICMSToStr, StrToMotDesICMS, TdfeMotivoDesoneracaoICMS, kMotDes)
KV_CONVERSAO(CSTIPIToStr, StrToCSTIPI, TdfeCSTIpi, kCSTIPI)
KV_CONVERSAO(CRTToStr, StrToCRT, TdfeCRT, kCRT)
KV_CONVERSAO(ISSQNcSitTribToStr, StrToISSQNcSitTrib, TdfeISSQNcSitTrib, kSitTrib)

QString CSTPISToStr(TdfeCSTPis t) { return pisCofinsToStr(t); }
// The enumeration must be named in the call: the type occurs only in the template's return, so the
// compiler cannot work it out from the arguments.
TdfeCSTPis StrToCSTPIS(bool& ok, const QString& s) { return strToPisCofins<TdfeCSTPis>(ok, s); }
// The value's own type selects the template here, so nothing has to be named.
QString CSTCOFINSToStr(TdfeCSTCofins t) { return pisCofinsToStr(t); }
// Same search and same codes as for PIS, but the result has the COFINS type, which keeps the two
// taxes apart for the compiler.
TdfeCSTCofins StrToCSTCOFINS(bool& ok, const QString& s) { return strToPisCofins<TdfeCSTCofins>(ok, s); }

// Folds the ten CSOSN codes into six groups, each named after its lowest code: csn103, csn300 and
// csn400 go with "102", and csn203 goes with "202". CSOSNIcmsToTagPos splits the codes the same
// way, so a code moved here has to move there too.
QString CSOSNIcmsToGrupo(TdfeCSOSNIcms t) {
  switch (t) {
    case csn101:
      return QStringLiteral("101");
    case csn102:
    case csn103:
    case csn300:
    case csn400:
      return QStringLiteral("102");
    case csn201:
      return QStringLiteral("201");
    case csn202:
    case csn203:
      return QStringLiteral("202");
    case csn500:
      return QStringLiteral("500");
    case csn900:
      return QStringLiteral("900");
    // csnVazio ends up here and has no group; the caller gets an empty text.
    default:
      return QString();
  }
}

// Gives the field position of the group found by CSOSNIcmsToGrupo: "101" goes with "10c", "102"
// with "10d", and so on to "900" with "10h".
QString CSOSNIcmsToTagPos(TdfeCSOSNIcms t) {
  switch (t) {
    case csn101:
      return QStringLiteral("10c");
    case csn102:
    case csn103:
    case csn300:
    case csn400:
      return QStringLiteral("10d");
    case csn201:
      return QStringLiteral("10e");
    case csn202:
    case csn203:
      return QStringLiteral("10f");
    case csn500:
      return QStringLiteral("10g");
    case csn900:
      return QStringLiteral("10h");
    // As with the group, csnVazio has no position and gives an empty text.
    default:
      return QString();
  }
}

// Not the inverse of StrToCSTICMS: cstPart10 gives "10" and cstICMSOutraUF gives "90", codes that
// are read back as cst10 and cst90.
QString CSTICMSToStr(TdfeCSTIcms t) { return colunaCST(t, &LinhaCST::escrito); }
// Several values can share a position: cst40, cst41 and cst50 all give "06". Values with a null
// cell, such as cstICMSSN, give an empty text.
QString CSTICMSToTagPos(TdfeCSTIcms t) { return colunaCST(t, &LinhaCST::tagPos); }
// The number that opens the description need not be the written code: cstICMSSN is written "SN"
// but described as "90 - SIMPLES NACIONAL".
QString CSTICMSToDescStr(TdfeCSTIcms t) { return colunaCST(t, &LinhaCST::descricao); }

// Searches the lido column, where the variants have codes of their own: "90" gives cst90, "91"
// gives cstICMSOutraUF and "90part" gives cstPart90. Letter case does not matter.
TdfeCSTIcms StrToCSTICMS(bool& ok, const QString& s) {
  const LinhaCST* achado = nullptr;
  for (const auto& l : kCST)
    if (kvconv::codigoIgual(s, l.lido)) achado = &l;
  // An empty text matches the first row, so it counts as found: ok is true and the value is
  // cstVazio.
  ok = achado != nullptr;
  // An unknown code also gives cstVazio, through the first row, but with ok false. ok is what
  // separates a blank field from a wrong one.
  return ok ? achado->valor : kCST[0].valor;
}

// ---------------------------------------------------------------------------------
// Payment, CF-e and ISSQN
// ---------------------------------------------------------------------------------
namespace {
// The codes have gaps, from "05" to "10" and from "19" to "90", so a position in the list says
// nothing about the code.
const Par<TdfeFormaPagamento> kFormaPag[] = {{"01", fpDinheiro},
                                             {"02", fpCheque},
                                             {"03", fpCartaoDeCredito},
                                             {"04", fpCartaoDeDebito},
                                             {"05", fpCreditoLoja},
                                             {"10", fpValeAlimentacao},
                                             {"11", fpValeRefeicao},
                                             {"12", fpValePresente},
                                             {"13", fpValeCombustivel},
                                             {"14", fpDuplicataMercantil},
                                             {"15", fpBoletoBancario},
                                             {"16", fpDepositoBancario},
                                             {"17", fpPagamentoInstantaneo},
                                             {"18", fpTransferenciaBancaria},
                                             {"19", fpProgramaFidelidade},
                                             {"90", fpSemPagamento},
                                             {"98", fpRegimeEspecialNFF},
                                             {"99", fpOutro}};
// The same 18 values as kFormaPag, with the name to show. A new payment form needs a row in both
// tables.
const Par<TdfeFormaPagamento> kFormaPagDesc[] = {{"Dinheiro", fpDinheiro},
                                                 {"Cheque", fpCheque},
                                                 {"Cartão de Crédito", fpCartaoDeCredito},
                                                 {"Cartão de Débito", fpCartaoDeDebito},
                                                 {"Crédito Loja", fpCreditoLoja},
                                                 {"Vale Alimentação", fpValeAlimentacao},
                                                 {"Vale Refeição", fpValeRefeicao},
                                                 {"Vale Presente", fpValePresente},
                                                 {"Vale Combustível", fpValeCombustivel},
                                                 {"Duplicata Mercantil", fpDuplicataMercantil},
                                                 {"Boleto Bancário", fpBoletoBancario},
                                                 {"Deposito Bancário", fpDepositoBancario},
                                                 {"Pagamento Instantâneo (PIX)", fpPagamentoInstantaneo},
                                                 {"Transferência Bancária", fpTransferenciaBancaria},
                                                 {"Programa Fidelidade", fpProgramaFidelidade},
                                                 {"Sem Pagamento", fpSemPagamento},
                                                 {"Regime Especial NFF", fpRegimeEspecialNFF},
                                                 {"Outro", fpOutro}};
// Brands: code and name per ordinal 0..27; bcNenhuma (255) has neither.
const char* const kBandeiras[][2] = {{"01", "Visa"},        {"02", "MasterCard"},  {"03", "AmericanExpress"},
                                     {"04", "Sorocred"},    {"05", "Diners Club"}, {"06", "Elo"},
                                     {"07", "Hipercard"},   {"08", "Aura"},        {"09", "Cabal"},
                                     {"10", "Alelo"},       {"11", "BanesCard"},   {"12", "CalCard"},
                                     {"13", "Credz"},       {"14", "Discover"},    {"15", "GoodCard"},
                                     {"16", "GreenCard"},   {"17", "Hiper"},       {"18", "JcB"},
                                     {"19", "Mais"},        {"20", "MaxVan"},      {"21", "Policard"},
                                     {"22", "RedeCompras"}, {"23", "Sodexo"},      {"24", "ValeCard"},
                                     {"25", "Verocheque"},  {"26", "VR"},          {"27", "Ticket"},
                                     {"99", "Outros"}};
// Counts 28 entries. Position and code part at the end: "27" is at index 26 and "99" at index 27.
// bcNenhuma, being 255, lies outside this range and is handled on its own in StrToBandeiraCartao.
constexpr int kQtdBandeiras = sizeof(kBandeiras) / sizeof(kBandeiras[0]);

// A blank field has the value tinNenhum, apart from "1" and "2".
const Par<TdfeTipoIntegracao> kTpIntegra[] = {{"", tinNenhum}, {"1", tinIntegrado}, {"2", tinNaoIntegrado}};
// Close to kFormaPag but not the same list: "14" and "98" have no row here, and the values belong
// to another enumeration.
const Par<TdfeCodigoMP> kCodigoMP[] = {{"01", mpDinheiro},
                                       {"02", mpCheque},
                                       {"03", mpCartaoDeCredito},
                                       {"04", mpCartaoDeDebito},
                                       {"05", mpCreditoLoja},
                                       {"10", mpValeAlimentacao},
                                       {"11", mpValeRefeicao},
                                       {"12", mpValePresente},
                                       {"13", mpValeCombustivel},
                                       {"15", mpBoletoBancario},
                                       {"16", mpDepositoBancario},
                                       {"17", mpPagamentoInstantaneo},
                                       {"18", mpTransferenciaBancaria},
                                       {"19", mpProgramaDeFidelidade},
                                       {"90", mpSemPagamento},
                                       {"99", mpOutros}};
// One name for each of the 16 values of kCodigoMP. The wording differs in places from
// kFormaPagDesc, for instance "Outros" against "Outro", so the texts cannot be shared.
const Par<TdfeCodigoMP> kCodigoMPDesc[] = {{"Dinheiro", mpDinheiro},
                                           {"Cheque", mpCheque},
                                           {"Cartão de Crédito", mpCartaoDeCredito},
                                           {"Cartão de Débito", mpCartaoDeDebito},
                                           {"Crédito Loja", mpCreditoLoja},
                                           {"Vale Alimentação", mpValeAlimentacao},
                                           {"Vale Refeição", mpValeRefeicao},
                                           {"Vale Presente", mpValePresente},
                                           {"Vale Combustível", mpValeCombustivel},
                                           {"Boleto Bancário", mpBoletoBancario},
                                           {"Depósito Bancário", mpDepositoBancario},
                                           {"Pagamento Instantâneo", mpPagamentoInstantaneo},
                                           {"Transferência Bancária", mpTransferenciaBancaria},
                                           {"Programa de Fidelidade", mpProgramaDeFidelidade},
                                           {"Sem Pagamento", mpSemPagamento},
                                           {"Outros", mpOutros}};
// "0" and "3" both read as RTRegimeNormal, so the value does not keep which code came in. "2" has
// no row.
const Par<TdfeRegTrib> kRegTrib[] = {{"0", RTRegimeNormal}, {"1", RTSimplesNacional}, {"3", RTRegimeNormal}};
const Par<TdfeRegTribISSQN> kRegTribISSQN[] = {{"0", RTISSNenhum},      {"1", RTISSMicroempresaMunicipal},
                                               {"2", RTISSEstimativa},  {"3", RTISSSociedadeProfissionais},
                                               {"4", RTISSCooperativa}, {"5", RTISSMEI},
                                               {"6", RTISSMEEPP}};
// The codes are the letters "S" and "N" here, unlike the other yes/no tables of this file, which
// use digits.
const Par<TdfeindRatISSQN> kIndRat[] = {{"S", irSim}, {"N", irNao}};
const Par<TdfeIndRegra> kIndRegra[] = {{"A", irgArredondamento}, {"T", irgTruncamento}};
// No is written "2" here, whereas kSimNao writes it "0"; the two must not be exchanged.
const Par<TdfeIndIncentivo> kIndIncentivo[] = {{"1", iicSim}, {"2", iicNao}};
const Par<TdfeIndISS> kIndISS[] = {{"1", iisExigivel},
                                   {"2", iisNaoIncidencia},
                                   {"3", iisIsencao},
                                   {"4", iisExportacao},
                                   {"5", iisImunidade},
                                   {"6", iisSuspensaDecisaoJudicial},
                                   {"7", iisSuspensaProcessoAdministrativo}};
}  // namespace

// The description tables stay out of this list: they are used only for showing and have no reader.
KV_CONVERSAO(FormaPagamentoToStr, StrToFormaPagamento, TdfeFormaPagamento, kFormaPag)
KV_CONVERSAO(TpIntegraToStr, StrToTpIntegra, TdfeTipoIntegracao, kTpIntegra)
KV_CONVERSAO(CodigoMPToStr, StrToCodigoMP, TdfeCodigoMP, kCodigoMP)
KV_CONVERSAO(RegTribToStr, StrToRegTrib, TdfeRegTrib, kRegTrib)
KV_CONVERSAO(RegTribISSQNToStr, StrToRegTribISSQN, TdfeRegTribISSQN, kRegTribISSQN)
KV_CONVERSAO(IndRatISSQNToStr, StrToIndRatISSQN, TdfeindRatISSQN, kIndRat)
KV_CONVERSAO(IndRegraToStr, StrToIndRegra, TdfeIndRegra, kIndRegra)
KV_CONVERSAO(IndIncentivoToStr, StrToIndIncentivo, TdfeIndIncentivo, kIndIncentivo)
KV_CONVERSAO(IndISSToStr, StrToIndISS, TdfeIndISS, kIndISS)

QString FormaPagamentoToDescStr(TdfeFormaPagamento t, const QString& xPag) {
  // The free text replaces the name only for fpOutro, and only when there is one. fpOutro with
  // "Permuta" gives "Permuta" and with an empty text gives "Outro"; for fpCheque the free text is
  // ignored.
  if (t == fpOutro && !xPag.isEmpty()) return xPag;
  return kvconv::paraCodigo(t, kFormaPagDesc);
}

// Unlike FormaPagamentoToDescStr, it takes no free text, so mpOutros is shown as "Outros".
QString CodigoMPToDescStr(TdfeCodigoMP t) { return kvconv::paraCodigo(t, kCodigoMPDesc); }

// Column 0 holds the code and column 1 the name. The value's ordinal selects the row, so the order
// of kBandeiras has to follow the enumeration.
QString BandeiraCartaoToStr(TdfeBandeiraCartao t) { return kvconv::porOrdinal(t, kBandeiras, 0); }
QString BandeiraCartaoToDescStr(TdfeBandeiraCartao t) { return kvconv::porOrdinal(t, kBandeiras, 1); }

// The index of the matching code is the value: "01" gives 0, bcVisa, and "99" gives 27. An empty
// text gives bcNenhuma with ok true.
TdfeBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s) {
  // The empty code is listed last and gives bcNenhuma; the search runs over all
  // entries with its own "not found" mark, distinct from every value.
  int achado = -1;
  // Looks at column 0 only; a brand's name is not accepted as a code.
  for (int i = 0; i < kQtdBandeiras; ++i)
    if (kvconv::codigoIgual(s, kBandeiras[i][0])) achado = i;
  // No row of kBandeiras has an empty code, so this test cannot override a brand found by the
  // loop.
  if (kvconv::codigoIgual(s, "")) achado = bcNenhuma;
  // bcNenhuma is 255 and so passes this test as found; only the starting -1 fails it.
  ok = achado >= 0;
  // An unknown code such as "88" gives bcVisa, the same value as "01", but with ok false.
  return static_cast<TdfeBandeiraCartao>(ok ? achado : bcVisa);
}

// ---------------------------------------------------------------------------------
// Event types
// ---------------------------------------------------------------------------------
namespace {
// One code and one short name per value, in declaration order.
const char* const kEventos[][2] = {
    {"-99999", "NaoMapeado"},
    {"110110", "CCe"},
    {"110111", "Cancelamento"},
    {"210200", "ManifDestConfirmacao"},
    {"210210", "ManifDestCiencia"},
    {"210220", "ManifDestDesconhecimento"},
    {"210240", "ManifDestOperNaoRealizada"},
    {"110112", "Encerramento"},
    {"110113", "EPEC"},
    {"110114", "InclusaoCondutor"},
    {"110160", "MultiModal"},
    {"310620", "RegistroPassagem"},
    {"510620", "RegistroPassagemBRId"},
    {"110140", "EPECNFe"},
    {"610600", "RegistroCTe"},
    {"610501", "RegistroPassagemNFeCancelado"},
    {"610550", "RegistroPassagemNFeRFID"},
    {"610601", "CTeCancelado"},
    {"610611", "MDFeCancelado"},
    {"990900", "VistoriaSuframa"},
    {"111500", "PedProrrog1"},
    {"111501", "PedProrrog2"},
    {"111502", "CanPedProrrog1"},
    {"111503", "CanPedProrrog2"},
    {"411500", "EventoFiscoPP1"},
    {"411501", "EventoFiscoPP2"},
    {"411502", "EventoFiscoCPP1"},
    {"411503", "EventoFiscoCPP2"},
    {"610500", "RegistroPassagemNFe"},
    {"990910", "ConfInternalizacao"},
    {"000000", "CTeAutorizado"},
    {"610610", "MDFeAutorizado"},
    {"610110", "PrestDesacordo"},
    {"110170", "GTV"},
    {"310610", "MDFeAutorizado2"},
    {"110115", "NaoEmbarque"},
    {"310611", "MDFeCancelado2"},
    {"610614", "MDFeAutorizadoComCTe"},
    {"610510", "RegPasNfeProMDFe"},
    {"610514", "RegPasNfeProMDFeCte"},
    {"610554", "RegPasAutMDFeComCte"},
    {"610615", "CancelamentoMDFeAutComCTe"},
    {"790700", "AverbacaoExportacao"},
    {"240130", "AutCteComplementar"},
    {"240131", "CancCteComplementar"},
    {"240140", "CTeSubstituicao"},
    {"240150", "CTeAnulacao"},
    {"240160", "LiberacaoEPEC"},
    {"240170", "LiberacaoPrazoCanc"},
    {"440130", "AutorizadoRedespacho"},
    {"440140", "AutorizadoRedespIntermed"},
    {"440150", "AutorizadoSubcontratacao"},
    {"440160", "AutorizadoServMultimodal"},
    {"110112", "CancelamentoPorSubstituicao"},
    {"110116", "AlteracaoPoltrona"},
    {"110180", ""},
    {"110181", ""},
    {"110115", ""},
    {"240140", ""},
    {"240150", ""},
    {"240170", ""},
    {"110116", ""},
    {"110117", "ExcessoBagagem"},
    {"310112", "EncerramentoFisco"},
    {"110130", "teComprEntregaNFe"},
    {"110131", "CancComprEntregaNFe"},
    {"110150", "AtorInteressadoNFe"},
    {"610130", "teComprEntregaCTe"},
    {"610131", "CancComprEntregaCTe"},
    {"110117", ""},
    {"110118", ""},
};
// The codes of kEventos are not unique: "110112" stands for both Encerramento and
// CancelamentoPorSubstituicao. The table therefore serves only for writing; reading goes through a
// table per document family.
constexpr int kQtdEventos = sizeof(kEventos) / sizeof(kEventos[0]);
// Stops the build when the table and the enumeration differ in length, as porOrdinal would then
// pick wrong rows. It does not notice two rows swapped, and a value declared after
// teAlteracaoPagtoServMDFe has to be named here in its place.
static_assert(kQtdEventos == teAlteracaoPagtoServMDFe + 1, "one code per event type");

// The events a CT-e and an MDF-e take, by the codes their families give them.
const Par<TdfeTpEvento> kTpEventoCTe[] = {{"-99999", teNaoMapeado},
                                          {"110110", teCCe},
                                          {"110111", teCancelamento},
                                          {"110113", teEPEC},
                                          {"110160", teMultiModal},
                                          {"110170", teGTV},
                                          {"110180", teCECTe},
                                          {"110181", teCancCECTe},
                                          {"610110", tePrestDesacordo},
                                          {"240130", teAutCteComplementar},
                                          {"240131", teCancCteComplementar},
                                          {"240140", teCTeSubstituicao},
                                          {"240150", teCTeAnulacao},
                                          {"240160", teLiberacaoEPEC},
                                          {"240170", teLiberacaoPrazoCanc},
                                          {"440130", teAutorizadoRedespacho},
                                          {"440140", teAutorizadoRedespIntermed},
                                          {"440150", teAutorizadoSubcontratacao},
                                          {"440160", teAutorizadoServMultimodal},
                                          {"310610", teMDFeAutorizado2},
                                          {"310611", teMDFeCancelado2},
                                          {"310620", teRegistroPassagem},
                                          {"510620", teRegistroPassagemBRId}};
// Settles the shared codes for the MDF-e: "110112" is teEncerramento here and "110115" is
// teInclusaoDFeMDFe, although kEventos has other events with the same numbers.
const Par<TdfeTpEvento> kTpEventoMDFe[] = {{"-99999", teNaoMapeado},
                                           {"110111", teCancelamento},
                                           {"110112", teEncerramento},
                                           {"110114", teInclusaoCondutor},
                                           {"110115", teInclusaoDFeMDFe},
                                           {"110116", tePagtoOperMDFe},
                                           {"110117", teConfirmaServMDFe},
                                           {"110118", teAlteracaoPagtoServMDFe},
                                           {"310112", teEncerramentoFisco},
                                           {"310620", teRegistroPassagem},
                                           {"510620", teRegistroPassagemBRId}};

// One document family in the registry: its name and the function that reads its event codes.
struct RegistroConversor {
  // Called with the ok flag and the code, so StrToTpEventoCTe and its like fit without a wrapper.
  TStrToTpEventoDFe conversor;
  // Kept in upper case. Lookups raise the name asked for and compare exactly, so an entry with
  // small letters would never be found.
  QString nome;
};

// The registry of tpEvento converters. The families of this program are its
// first entries, so they are in place before any lookup whatever the order of
// start-up.
std::vector<RegistroConversor>& registroConversores() {
  // A static inside the function is built on the first call, so code that registers a family
  // during start-up already finds the three entries in place.
  static std::vector<RegistroConversor> r{{&StrToTpEventoNFe, QStringLiteral("NFE")},
                                          {&StrToTpEventoCTe, QStringLiteral("CTE")},
                                          {&StrToTpEventoMDFe, QStringLiteral("MDFE")}};
  // Returned by reference, so what RegistrarConversorTpEventoDFe adds is seen by later lookups.
  // Adding can move the entries, so none should be held by pointer or reference across a
  // registration.
  return r;
}
}  // namespace

// Knows only the CT-e's codes: "110112", an MDF-e event, has no row in its table.
TdfeTpEvento StrToTpEventoCTe(bool& ok, const QString& s) { return kvconv::paraValor(ok, s, kTpEventoCTe); }
// Has the same signature as the CT-e reader, as the registry requires.
TdfeTpEvento StrToTpEventoMDFe(bool& ok, const QString& s) { return kvconv::paraValor(ok, s, kTpEventoMDFe); }

// Two events can give the same text, as the two behind "110112" do, so reading the code back needs
// the document family as well.
QString TpEventoToStr(TdfeTpEvento t) { return kvconv::porOrdinal(t, kEventos, 0); }
// Some rows have an empty name, such as those of "110180" and "110181", so an empty result does
// not mean that the event is unknown.
QString TpEventoToDescStr(TdfeTpEvento t) { return kvconv::porOrdinal(t, kEventos, 1); }

// Adds a family to those StrToTpEventoDFe can read. The first entry under a name stays:
// registering "nfe" again leaves the built-in converter in place and reports nothing.
void RegistrarConversorTpEventoDFe(TStrToTpEventoDFe conversor, const QString& nomeDFe) {
  const QString nome = nomeDFe.toUpper();
  auto& r = registroConversores();
  // This check keeps the names unique, on which the search in StrToTpEventoDFe relies.
  for (const auto& e : r)
    if (e.nome == nome) return;
  // The raised name is stored, not the caller's spelling, to match the form the lookups use.
  r.push_back({conversor, nome});
}

// Reads an event code by the rules of one family, whose name may come in either letter case. With
// "110115", "mdfe" leads to teInclusaoDFeMDFe, while the CT-e's table has no such row.
TdfeTpEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& nomeDFe) {
  const QString nome = nomeDFe.toUpper();
  // The answer when no family has the name given.
  TdfeTpEvento resultado = teNaoMapeado;
  // The loop does not stop at a hit; since names are unique in the registry, at most one converter
  // is called.
  for (const auto& e : registroConversores())
    if (e.nome == nome) resultado = e.conversor(ok, s);
  return resultado;
}

// ---------------------------------------------------------------------------------
// Distribution service, events and CSC administration
// ---------------------------------------------------------------------------------
namespace {
// The position is the ordinal of TSchemaDFe in both directions, so the names must keep the order
// of that enumeration. Each carries the "sch" prefix that StrToSchemaDFe adds when it is missing.
const char* const kSchemasDFe[] = {"schresNFe",  "schresEvento",     "schprocNFe",        "schprocEventoNFe",
                                   "schresCTe",  "schprocCTe",       "schprocCTeOS",      "schprocEventoCTe",
                                   "schresMDFe", "schprocMDFe",      "schprocEventoMDFe", "schresBPe",
                                   "schprocBPe", "schprocEventoBPe", "schprocGTVe"};
constexpr int kQtdSchemasDFe = sizeof(kSchemasDFe) / sizeof(kSchemasDFe[0]);

// Used only for reading, by StrToSituacaoDFe, and therefore not in the KV_CONVERSAO list below.
const Par<TdfeSituacaoDFe> kSituacao[] = {
    {"1", sdfAutorizada}, {"2", sdfDenegada}, {"3", sdfCancelada}, {"4", sdfCodigo4}};
// The codes skip "4", "7" and "8"; these have no row.
const Par<TdfeTipoAutor> kTipoAutor[] = {
    {"1", tatEmpresaEmitente}, {"2", tatEmpresaDestinataria}, {"3", tatEmpresa}, {"5", tatFisco}, {"6", tatRFB},
    {"9", tatOutrosOrgaos}};
const Par<TdfeIndOperacaoCSC> kIndOp[] = {{"1", iocConsultaCSC}, {"2", iocNovoCSC}, {"3", iocRevogaCSC}};
const Par<TdfeAutorizacao> kAutorizacao[] = {{"0", auNaoPermite}, {"1", auPermite}};
}  // namespace

KV_CONVERSAO(TipoAutorToStr, StrToTipoAutor, TdfeTipoAutor, kTipoAutor)
KV_CONVERSAO(IndOpToStr, StrToIndOp, TdfeIndOperacaoCSC, kIndOp)
KV_CONVERSAO(AutorizacaoToStr, StrToAutorizacao, TdfeAutorizacao, kAutorizacao)

TdfeSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s) { return kvconv::paraValor(ok, s, kSituacao); }

// Gives the name with its prefix, "schresNFe" and not "resNFe". StrToSchemaDFe accepts both forms.
QString SchemaDFeToStr(TSchemaDFe t) { return kvconv::porOrdinal(t, kSchemasDFe); }

// Finds the schema from a name that may carry a version suffix. "procEventoNFe_v1.00.xsd" is cut
// to "procEventoNFe", becomes "schprocEventoNFe" and is found at index 3, which is the value.
// There is no ok flag: an unknown name throws.
TSchemaDFe StrToSchemaDFe(const QString& s) {
  QString nome = s;
  const int sublinhado = nome.indexOf(QLatin1Char('_'));
  // Cuts at the first underscore; a name without one is kept whole. The schema names contain none,
  // so nothing of the name itself is lost.
  if (sublinhado >= 0) nome = nome.left(sublinhado);
  // The prefix is recognised only in small letters, though the search after it ignores case:
  // "RESNFE" becomes "schRESNFE" and is found, whereas "SCHresNFe" gets a second prefix and is
  // not.
  if (!nome.startsWith(QLatin1StringView("sch"), Qt::CaseSensitive)) nome = QStringLiteral("sch") + nome;
  for (int i = 0; i < kQtdSchemasDFe; ++i)
    if (kvconv::codigoIgual(nome, kSchemasDFe[i])) return static_cast<TSchemaDFe>(i);
  // The message shows the name after the cut and the prefix: for "resXYZ_v1" it reads "schresXYZ".
  throw EKvConversaoSchema(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(nome));
}

// ---------------------------------------------------------------------------------
// Transport documents
// ---------------------------------------------------------------------------------
namespace {
const Par<TdfeUnidTransp> kUnidTransp[] = {{"1", utRodoTracao}, {"2", utRodoReboque}, {"3", utNavio}, {"4", utBalsa},
                                           {"5", utAeronave},   {"6", utVagao},       {"7", utOutros}};
const Par<TdfeUnidCarga> kUnidCarga[] = {{"1", ucContainer}, {"2", ucULD}, {"3", ucPallet}, {"4", ucOutros}};
const Par<TdfeTipoProprietario> kTipoProp[] = {{"0", tprTACAgregado}, {"1", tprTACIndependente}, {"2", tprOutros}};
// The codes are two digits with the leading zero, from "00" for umM3 to "05" for umMMBTU.
const Par<TdfeUnidadeMedida> kUnidMed[] = {{"00", umM3},      {"01", umKG},     {"02", umTON},
                                           {"03", umUnidade}, {"04", umLitros}, {"05", umMMBTU}};
// Short names for the same six units. A unit added only to kUnidMed would be shown as "NÃO
// DEFINIDO".
const Par<TdfeUnidadeMedida> kUnidMedDesc[] = {{"M3", umM3},       {"KG", umKG},     {"TON", umTON},
                                               {"UND", umUnidade}, {"LT", umLitros}, {"MMBTU", umMMBTU}};
const Par<TdfeTipoModal> kModal[] = {{"01", tmRodoviario},  {"02", tmAereo},      {"03", tmAquaviario},
                                     {"04", tmFerroviario}, {"05", tmDutoviario}, {"06", tmMultimodal}};
// Names to show for the six modes of kModal, used by TpModalToDescStr only.
const Par<TdfeTipoModal> kModalDesc[] = {{"RODOVIÁRIO", tmRodoviario}, {"AÉREO", tmAereo},
                                         {"AQUAVIÁRIO", tmAquaviario}, {"FERROVIÁRIO", tmFerroviario},
                                         {"DUTOVIÁRIO", tmDutoviario}, {"MULTIMODAL", tmMultimodal}};
const Par<TdfeTipoNavegacao> kTipoNav[] = {{"0", tnaInterior}, {"1", tnaCabotagem}};
// "1" is yes and "0" is no, both as text; compare kIndIncentivo, where no is "2".
const Par<TdfeIndicadorSimNao> kSimNao[] = {{"1", isnSim}, {"0", isnNao}};
}  // namespace

// Units of measure and modes are listed here for their codes only; their names come from the two
// functions below.
KV_CONVERSAO(UnidTranspToStr, StrToUnidTransp, TdfeUnidTransp, kUnidTransp)
KV_CONVERSAO(UnidCargaToStr, StrToUnidCarga, TdfeUnidCarga, kUnidCarga)
KV_CONVERSAO(TipoProprietarioToStr, StrToTipoProprietario, TdfeTipoProprietario, kTipoProp)
KV_CONVERSAO(UnidadeMedidaToStr, StrToUnidadeMedida, TdfeUnidadeMedida, kUnidMed)
KV_CONVERSAO(TpModalToStr, StrToTpModal, TdfeTipoModal, kModal)
KV_CONVERSAO(TipoNavegacaoToStr, StrToTipoNavegacao, TdfeTipoNavegacao, kTipoNav)
KV_CONVERSAO(IndicadorSimNaoToStr, StrToIndicadorSimNao, TdfeIndicadorSimNao, kSimNao)

QString UnidadeMedidaToDescStr(TdfeUnidadeMedida t) {
  const QString r = kvconv::paraCodigo(t, kUnidMedDesc);
  // Each unit in the table has a name, so an empty result means a value without a row, and a
  // visible text takes its place.
  return r.isEmpty() ? QStringLiteral("NÃO DEFINIDO") : r;
}

// Adds no substitute text, unlike UnidadeMedidaToDescStr, so a caller that needs one has to supply
// it.
QString TpModalToDescStr(TdfeTipoModal t) { return kvconv::paraCodigo(t, kModalDesc); }
