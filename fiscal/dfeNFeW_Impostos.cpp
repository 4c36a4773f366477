// The NF-e writer: the tax groups of an item (ICMS, IPI, II, PIS, COFINS and their ST
// groups, ISSQN, ICMSUFDest), impostoDevol and the item observations.
#include "fiscal/dfeNFeW.h"
#include "fiscal/dfeNFeW_Interno.h"

#include <algorithm>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------
// ICMS fields: one table gives the ID, kind, size and description of every tag; the
// situations write tags from it in their own order, with occasional overrides.
// ---------------------------------------------------------------------------------

enum class TipoICMS { Texto, Valor, Taxa };

// A text row has a null valor, and EscritorICMS::texto supplies its content. An amount or a rate
// row needs a real member pointer, because campo follows it without a test.
struct DefICMS {
  const char* tag;
  // The default ID. A situation can replace it through Ajuste, as CST 40 does when it sends
  // vICMSDeson as N13a.
  const char* id;
  // Selects the branch of campo, and with it the source of the value and the number of decimal
  // places.
  TipoICMS tipo;
  // The sizes are read for text rows only. campo sets those of amounts and rates itself, so
  // changing them in such a row has no effect on the XML.
  int min;
  int max;
  const char* descricao;
  // Names a field of TICMS without tying it to an object; campo applies it to the item being
  // written. The row of vBC thus reads the vBC of whichever item the writer was built for.
  Currency TICMS::*valor;
};

// The position of a row does not matter, since definicao searches a sorted list of pointers, but a
// tag may appear only once. A new text tag also needs a line in EscritorICMS::texto, which
// otherwise answers with UFST.
const DefICMS kCamposICMS[] = {
    {"orig", "N11", TipoICMS::Texto, 1, 1, "Origem da mercadoria", nullptr},
    {"CST", "N12", TipoICMS::Texto, 2, 2, "Código da situação tributária", nullptr},
    {"CSOSN", "N12a", TipoICMS::Texto, 3, 3, "Código de Situação da Operação – Simples Nacional", nullptr},
    {"modBC", "N13", TipoICMS::Texto, 1, 1, "Modalidade de determinação da BC do ICMS", nullptr},
    {"pRedBC", "N14", TipoICMS::Taxa, 0, 0, "Percentual da Redução de BC", &TICMS::pRedBC},
    {"vBC", "N15", TipoICMS::Valor, 1, 15, "Valor da BC do ICMS", &TICMS::vBC},
    {"pICMS", "N16", TipoICMS::Taxa, 0, 0, "Alíquota do imposto", &TICMS::pICMS},
    {"vICMSOp", "N16a", TipoICMS::Valor, 1, 15, "Valor do ICMS", &TICMS::vICMSOp},
    {"pDif", "N16b", TipoICMS::Taxa, 0, 0, "Alíquota do imposto", &TICMS::pDif},
    {"vICMSDif", "N16c", TipoICMS::Valor, 1, 15, "Valor do ICMS", &TICMS::vICMSDif},
    {"vICMS", "N17", TipoICMS::Valor, 1, 15, "Valor do ICMS", &TICMS::vICMS},
    {"vBCFCP", "N17a", TipoICMS::Valor, 1, 15, "Valor da Base de Cálculo do FCP", &TICMS::vBCFCP},
    {"pFCP", "N17b", TipoICMS::Taxa, 0, 0, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
     &TICMS::pFCP},
    {"vFCP", "N17c", TipoICMS::Valor, 1, 15, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
     &TICMS::vFCP},
    {"pFCPDif", "N17d", TipoICMS::Taxa, 0, 0,
     "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", &TICMS::pFCPDif},
    {"vFCPDif", "N17e", TipoICMS::Valor, 1, 15, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido",
     &TICMS::vFCPDif},
    {"vFCPEfet", "N17f", TipoICMS::Valor, 1, 15, "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
     &TICMS::vFCPEfet},
    {"modBCST", "N18", TipoICMS::Texto, 1, 1, "Modalidade de determinação da BC do ICMS ST", nullptr},
    {"pMVAST", "N19", TipoICMS::Taxa, 0, 0, "Percentual da margem de valor Adicionado do ICMS ST", &TICMS::pMVAST},
    {"pRedBCST", "N20", TipoICMS::Taxa, 0, 0, "Percentual da Redução de BC do ICMS ST", &TICMS::pRedBCST},
    {"vBCST", "N21", TipoICMS::Valor, 1, 15, "Valor da BC do ICMS ST", &TICMS::vBCST},
    {"pICMSST", "N22", TipoICMS::Taxa, 0, 0, "Alíquota do imposto do ICMS ST", &TICMS::pICMSST},
    {"vICMSST", "N23", TipoICMS::Valor, 1, 15, "Valor do ICMS Substituição Tributaria", &TICMS::vICMSST},
    {"vBCFCPST", "N23a", TipoICMS::Valor, 1, 15, "Valor da Base de Cálculo do FCP por Substituição Tributária",
     &TICMS::vBCFCPST},
    {"pFCPST", "N23b", TipoICMS::Taxa, 0, 0, "Percentual do FCP retido por Substituição Tributária", &TICMS::pFCPST},
    {"vFCPST", "N23d", TipoICMS::Valor, 1, 15, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPST},
    {"UFST", "N24", TipoICMS::Texto, 2, 2, "UF para qual é devido o ICMS ST", nullptr},
    {"pBCOp", "N25", TipoICMS::Taxa, 0, 0, "Percentual da BC operação própria", &TICMS::pBCOp},
    {"vBCSTRet", "N26", TipoICMS::Valor, 1, 15, "Valor da BC do ICMS ST Retido", &TICMS::vBCSTRet},
    {"pST", "N26a", TipoICMS::Taxa, 0, 0, "Alíquota suportada pelo Consumidor Final", &TICMS::pST},
    {"vICMSSubstituto", "N26b", TipoICMS::Valor, 1, 15, "Valor do ICMS Substituto", &TICMS::vICMSSubstituto},
    {"vICMSSTRet", "N27", TipoICMS::Valor, 1, 15, "Valor do ICMS Substituição Tributaria Retido", &TICMS::vICMSSTRet},
    {"vBCFCPSTRet", "N27a", TipoICMS::Valor, 1, 15, "Valor da Base de Cálculo do FCP por Substituição Tributária",
     &TICMS::vBCFCPSTRet},
    {"pFCPSTRet", "N27b", TipoICMS::Taxa, 0, 0, "Percentual do FCP retido anteriormente por Substituição Tributária",
     &TICMS::pFCPSTRet},
    {"vFCPSTRet", "N27d", TipoICMS::Valor, 1, 15, "Valor do FCP retido por Substituição Tributária", &TICMS::vFCPSTRet},
    {"vICMSDeson", "N27a", TipoICMS::Valor, 1, 15, "Valor do ICMS Desoneração", &TICMS::vICMSDeson},
    {"motDesICMS", "N28", TipoICMS::Texto, 1, 2, "Motivo da desoneração do ICMS", nullptr},
    {"pCredSN", "N29", TipoICMS::Taxa, 0, 0, "Alíquota aplicável de cálculo do crédito (Simples Nacional).",
     &TICMS::pCredSN},
    {"vCredICMSSN", "N30", TipoICMS::Valor, 1, 15,
     "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)",
     &TICMS::vCredICMSSN},
    {"vBCSTDest", "N31", TipoICMS::Valor, 1, 15, "BC do ICMS ST da UF de destino", &TICMS::vBCSTDest},
    {"vICMSSTDest", "N32", TipoICMS::Valor, 1, 15, "BC do ICMS ST da UF de destino", &TICMS::vICMSSTDest},
    {"vICMSSTDeson", "N33a", TipoICMS::Valor, 1, 15, "Valor do ICMS- ST desonerado", &TICMS::vICMSSTDeson},
    {"motDesICMSST", "N33b", TipoICMS::Texto, 1, 2, "Motivo da desoneração do ICMS- ST", nullptr},
    {"pRedBCEfet", "N34", TipoICMS::Taxa, 0, 0, "Percentual de redução da base de cálculo efetiva", &TICMS::pRedBCEfet},
    {"vBCEfet", "N35", TipoICMS::Valor, 1, 15, "Valor da base de cálculo efetiva", &TICMS::vBCEfet},
    {"pICMSEfet", "N36", TipoICMS::Taxa, 0, 0, "Alíquota do ICMS efetiva", &TICMS::pICMSEfet},
    {"vICMSEfet", "N37", TipoICMS::Valor, 1, 15, "Valor do ICMS efetivo", &TICMS::vICMSEfet},
};

// What a situation changes of a field's table row.
struct Ajuste {
  // Null keeps the value of the table row. Callers fill this struct with designated initializers
  // such as {.id = ..., .descricao = ...}, which C++ accepts only in the order of declaration, so
  // id must stay ahead of descricao.
  const char* id = nullptr;
  const char* descricao = nullptr;
  int max = 0;             // another maximum size (text fields)
  bool duasCasas = false;  // a rate kept with two places, size 1-5, in every layout
};

// Writes the ICMS fields of one item straight to the generator, so the order of the calls is the
// order of the tags. It knows the layout and the forcing option, which lets blocks such as
// blocoFCP decide for themselves whether to write; conteudoCST and conteudoCSOSN just list the
// blocks of a situation.
class EscritorICMS {
public:
  // The generator and the item's TICMS are kept by reference and must outlive the writer;
  // GerarICMS builds it as a local for a single item.
  EscritorICMS(TGerador& g, const TICMS& icms, double versao, bool versao310, bool forcar)
      : g_(g), c_(icms), versao_(versao), v310_(versao310), forcar_(forcar) {}

  double versao() const { return versao_; }
  bool v310() const { return v310_; }

  // Looks up the row, applies the overrides and formats by kind. For example, campo("vICMSDeson",
  // 1, {.id = "N13a"}) keeps the name, description and two places of the row and changes nothing
  // but the ID.
  void campo(const char* tag, int ocorrencia, Ajuste a = {}) {
    const DefICMS* d = definicao(tag);
    const TextoFixo id = S(a.id ? a.id : d->id);
    const TextoFixo descricao = S(a.descricao ? a.descricao : d->descricao);
    const TextoFixo nome = S(d->tag);
    switch (d->tipo) {
      case TipoICMS::Texto:
        // A maximum of 0 in the override means no change. The override applies to this branch
        // alone, and serves motDesICMS, whose size 1-2 becomes 1-1 in the older form of CST 40.
        g_.wCampo(fcTexto, id, nome, d->min, a.max ? a.max : d->max, ocorrencia, texto(d->tag), descricao);
        break;
      case TipoICMS::Valor:
        g_.wCampo(fcDecimal2, id, nome, 1, 15, ocorrencia, double(c_.*(d->valor)), descricao);
        break;
      case TipoICMS::Taxa:
        // With the 3.10 flag a rate has four places and size 1-7, without it two places and size
        // 1-5. duasCasas forces the second form in either case, as cstPart10 asks for pRedBC.
        if (v310_ && !a.duasCasas) g_.wCampo(fcDecimal4, id, nome, 1, 7, ocorrencia, double(c_.*(d->valor)), descricao);
        else g_.wCampo(fcDecimal2, id, nome, 1, 5, ocorrencia, double(c_.*(d->valor)), descricao);
        break;
    }
  }

  // A situation's fields in order, all with the same occurrence.
  void campos(std::initializer_list<const char*> tags, int ocorrencia = 1) {
    // No adjustment can be passed here; a tag that needs one, or another occurrence, has to be
    // written by a separate call to campo, which is why the lists of some situations are broken in
    // two.
    for (const char* t : tags) campo(t, ocorrencia);
  }

  // FCP: under layout 4.00 when one of the three holds a value.
  void blocoFCP(int ocorrencia = 1) {
    // One positive value brings out the three tags, so a vFCP of 20.00 with an empty base still
    // passes the base as a zero. Under older layouts the values are ignored.
    if (versao_ >= 4.00 && (c_.vBCFCP > 0 || c_.pFCP > 0 || c_.vFCP > 0))
      campos({"vBCFCP", "pFCP", "vFCP"}, ocorrencia);
  }
  void blocoST(Ajuste pMVAST = {}) {
    // Has no guard, so the caller decides whether ST applies: CST 10 calls it outright, CST 90
    // first looks at vBCST and vICMSST. The margin and the reduction are optional, the other four
    // tags required. The adjustment reaches pMVAST alone.
    campo("modBCST", 1);
    campo("pMVAST", 0, pMVAST);
    campo("pRedBCST", 0);
    campos({"vBCST", "pICMSST", "vICMSST"});
  }
  void blocoFCPST(int ocorrencia = 1) {
    // Same rule as blocoFCP, for the ST amounts. It is called after blocoST, which places its tags
    // behind vICMSST.
    if (versao_ >= 4.00 && (c_.vBCFCPST > 0 || c_.pFCPST > 0 || c_.vFCPST > 0))
      campos({"vBCFCPST", "pFCPST", "vFCPST"}, ocorrencia);
  }
  void parDesoneracao(bool aPartirDaVersao) {
    // The layout condition comes from the caller because it differs: CST 20, 30 and 90 pass the
    // 3.10 flag, CST 70 passes version 3.00 or later. The reason is written only together with a
    // positive amount.
    if (aPartirDaVersao && c_.vICMSDeson > 0) campos({"vICMSDeson", "motDesICMS"});
  }
  void parDesoneracaoST() {
    // The layout rule is the same for the situations that use this pair, so it is tested here and
    // not passed in as in parDesoneracao.
    if (versao_ >= 4.00 && c_.vICMSSTDeson > 0) campos({"vICMSSTDeson", "motDesICMSST"});
  }
  // Retained ST; pST is required or forced as the situation says, vICMSSubstituto forced.
  void blocoRetidoST(int ocorrenciaPST, Ajuste pST = {}, Ajuste vBCSTRet = {}) {
    // With the forcing option the block is written even when the four values are zero; without it,
    // zeros leave the block out.
    if (!(c_.vBCSTRet > 0 || c_.pST > 0 || c_.vICMSSubstituto > 0 || c_.vICMSSTRet > 0 || forcar_)) return;
    campo("vBCSTRet", 1, vBCSTRet);
    // The two tags of layout 4.00 belong between vBCSTRet and vICMSSTRet, so the test sits in the
    // middle of the block. The caller chooses whether pST is required; for vICMSSubstituto the
    // forcing option does.
    if (versao_ >= 4.00) {
      campo("pST", ocorrenciaPST, pST);
      campo("vICMSSubstituto", forcada());
    }
    campo("vICMSSTRet", 1);
  }
  void blocoRetidoFCP(int ocorrencia, Ajuste vBCFCPSTRet = {}, Ajuste pFCPSTRet = {}, Ajuste vFCPSTRet = {}) {
    // Tests the amounts but not the layout, unlike blocoFCP, so a caller that depends on the
    // version has to check it first, as CST 60 and CSOSN 500 do.
    if (!(c_.vBCFCPSTRet > 0 || c_.pFCPSTRet > 0 || c_.vFCPSTRet > 0)) return;
    campo("vBCFCPSTRet", ocorrencia, vBCFCPSTRet);
    campo("pFCPSTRet", ocorrencia, pFCPSTRet);
    campo("vFCPSTRet", ocorrencia, vFCPSTRet);
  }
  void blocoEfetivo() {
    // One positive value brings the four tags, all required. The layout is not tested here either.
    if (c_.pRedBCEfet > 0 || c_.vBCEfet > 0 || c_.pICMSEfet > 0 || c_.vICMSEfet > 0)
      campos({"pRedBCEfet", "vBCEfet", "pICMSEfet", "vICMSEfet"});
  }
  // Partition: pBCOp and UFST when either holds something.
  void partilha() {
    // Either field is enough, and both tags are then required: a state without a percentage sends
    // pBCOp as zero. The percentage is compared with zero, not tested for being positive.
    if (!c_.UFST.isEmpty() || double(c_.pBCOp) != 0) campos({"pBCOp", "UFST"});
  }
  // Occurrence of a field forced by the option (required when the rule holds).
  int forcada() const { return forcar_ ? 1 : 0; }

private:
  // The row of the tag in the table, found among the rows sorted by tag.
  static const DefICMS* definicao(const char* tag) {
    // Built on the first call and kept for the life of the program; the language makes this
    // initialisation safe when several threads arrive together. It stores pointers to the rows,
    // which stay valid because the table is a constant with static lifetime.
    static const std::vector<const DefICMS*> porTag = [] {
      std::vector<const DefICMS*> v;
      for (const DefICMS& d : kCamposICMS) v.push_back(&d);
      // Sorting and search must use the same byte order of qstrcmp, in which capitals come before
      // small letters: CSOSN, CST, UFST, modBC. With another order in one of them the search could
      // land on the wrong row.
      std::sort(v.begin(), v.end(), [](const DefICMS* a, const DefICMS* b) { return qstrcmp(a->tag, b->tag) < 0; });
      return v;
    }();
    // lower_bound gives the first row whose tag is not less than the one asked for, and equality
    // is not checked. Every tag passed to campo must therefore exist in the table. A tag that
    // begins another one is no problem: vBC sorts before vBCFCP and is found itself.
    return *std::lower_bound(porTag.begin(), porTag.end(), tag,
                             [](const DefICMS* d, const char* t) { return qstrcmp(d->tag, t) < 0; });
  }

  QString texto(const char* tag) const {
    // The texts come from enumerations with a conversion of their own, so they cannot be reached
    // through a member pointer as the amounts are.
    if (qstrcmp(tag, "orig") == 0) return OrigToStr(c_.orig);
    if (qstrcmp(tag, "CST") == 0) return CSTICMSToStr(c_.CST);
    if (qstrcmp(tag, "CSOSN") == 0) return CSOSNIcmsToStr(c_.CSOSN);
    if (qstrcmp(tag, "modBC") == 0) return ModBCToStr(c_.modBC);
    if (qstrcmp(tag, "modBCST") == 0) return ModBCSTToStr(c_.modBCST);
    if (qstrcmp(tag, "motDesICMS") == 0) return MotDesICMSToStr(c_.motDesICMS);
    if (qstrcmp(tag, "motDesICMSST") == 0) return MotDesICMSToStr(c_.motDesICMSST);
    // The last text row left is UFST, which is already a string. A text tag without a comparison
    // above would end up here too.
    return c_.UFST;
  }

  TGerador& g_;
  const TICMS& c_;
  double versao_;
  bool v310_;
  bool forcar_;
};

// Group name suffix of a CST situation ("" for the plain ICMS group).
QString sufixoCST(TdfeCSTIcms cst, double versao) {
  // The suffix is appended to ICMS by GerarICMS to form the group name. It must agree with
  // conteudoCST, which fills the group for the same situation.
  switch (cst) {
    case cst00:
      return S("00");
    case cst10:
      return S("10");
    case cst20:
      return S("20");
    case cst30:
      return S("30");
    // The three codes share one group, ICMS40; the CST tag inside it tells them apart.
    case cst40:
    case cst41:
    case cst50:
      return S("40");
    case cst51:
      return S("51");
    case cst60:
      return S("60");
    case cst70:
      return S("70");
    case cst90:
      return S("90");
    // The two partition situations share the group ICMSPart, although conteudoCST fills them
    // differently.
    case cstPart10:
    case cstPart90:
      return S("Part");
    case cstRep41:
      return S("ST");
    case cstRep60:
      // The one suffix that depends on the layout: this situation goes into ICMSST from 4.00 on
      // and into ICMS60 before that. Its fields are those of cstRep41 in both cases.
      return versao >= 4.00 ? S("ST") : S("60");
    case cst80:
      return S("80");
    case cst81:
      return S("81");
    default:
      return QString();
  }
}

void conteudoCST(EscritorICMS& w, const TICMS& c) {
  const bool v400 = w.versao() >= 4.00;
  // GerarICMS has already opened the group and written orig and CST; what follows must come in the
  // order the group expects, which differs between situations. For this reason the cases repeat
  // similar lists and do not share one.
  switch (c.CST) {
    case cst00:
      w.campos({"modBC", "vBC", "pICMS", "vICMS"});
      // Written directly and not through blocoFCP, because this situation has no vBCFCP: a pFCP of
      // 2 with a vFCP of 20.00 gives two tags, not three.
      if (v400 && (c.pFCP > 0 || c.vFCP > 0)) w.campos({"pFCP", "vFCP"});
      break;
    case cst10:
    case cstPart10: {
      // The partition shares the base, the tax and ST with CST 10 but adds pRedBC and the
      // pBCOp/UFST pair, and leaves out the FCP of the own operation and the ST exemption.
      const bool partilha = c.CST == cstPart10;
      w.campos({"modBC", "vBC"});
      // Stands between vBC and pICMS, which is why the list of the own tax is split in two.
      if (partilha) w.campo("pRedBC", 0, {.duasCasas = true});
      w.campos({"pICMS", "vICMS"});
      if (!partilha) w.blocoFCP();
      w.blocoST();
      w.blocoFCPST();
      if (partilha) w.partilha();
      if (!partilha) w.parDesoneracaoST();
      break;
    }
    case cst20:
      w.campos({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
      w.blocoFCP();
      w.parDesoneracao(w.v310());
      break;
    case cst30:
      // There is no own tax in this situation, so the ST block comes first and vBC and vICMS are
      // not written.
      w.blocoST();
      w.blocoFCPST();
      w.parDesoneracao(w.v310());
      break;
    case cst40:
    case cst41:
    case cst50:
      // Without the flag the exempted amount travels in vICMS, with a one-digit reason when it is
      // above zero. With it, the pair vICMSDeson and motDesICMS is used, under IDs that differ
      // from the table; a zero amount then leaves the group with just orig and CST.
      if (!w.v310()) {
        w.campo("vICMS", 0);
        if (c.vICMS > 0) w.campo("motDesICMS", 0, {.max = 1});
      } else if (c.vICMSDeson > 0) {
        w.campo("vICMSDeson", 1, {.id = "N13a"});
        w.campo("motDesICMS", 1, {.id = "N13b"});
      }
      break;
    case cst51:
      // The calculation method may be absent in a deferral; dbiNenhum says so and drops the tag.
      // The tags of the next list are required whatever their amounts.
      if (c.modBC != dbiNenhum) w.campo("modBC", 1);
      w.campos({"pRedBC", "vBC", "pICMS", "vICMSOp", "pDif", "vICMSDif", "vICMS"});
      w.blocoFCP();
      // Deferred FCP is tested apart from blocoFCP, so one can appear without the other. vFCPEfet
      // also opens the pair, but is itself optional.
      if (v400 && (c.pFCPDif > 0 || c.vFCPDif > 0 || c.vFCPEfet > 0)) {
        w.campos({"pFCPDif", "vFCPDif"});
        w.campo("vFCPEfet", 0);
      }
      break;
    case cst60:
      // From 2.00 on the retained ST amounts are used, with pST and the FCP and effective groups
      // added from 4.00. Older layouts read other fields, vBCST and vICMSST, so data filled for
      // one form does not show up in the other.
      if (w.versao() >= 2.00) {
        w.blocoRetidoST(1);
        if (v400) {
          // The base of the retained FCP takes the ID N23a in this group; the rate and the amount
          // keep those of the table.
          w.blocoRetidoFCP(1, {.id = "N23a"});
          w.blocoEfetivo();
        }
      } else {
        w.campos({"vBCST", "vICMSST"});
      }
      break;
    case cst70:
      w.campos({"modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
      w.blocoFCP();
      w.blocoST();
      w.blocoFCPST();
      // The exemption is open from 3.00 here, while CST 20, 30 and 90 go by the 3.10 flag.
      w.parDesoneracao(w.versao() >= 3.00);
      w.parDesoneracaoST();
      break;
    case cst90:
    case cstPart90: {
      const bool partilha = c.CST == cstPart90;
      // In this situation own tax and ST are each present only if they hold a base or a tax. A
      // note with vBCST alone writes the ST block without modBC, vBC, pICMS and vICMS.
      if (c.vBC > 0 || c.vICMS > 0) {
        w.campos({"modBC", "vBC"});
        w.campo("pRedBC", 0);
        w.campos({"pICMS", "vICMS"});
      }
      // Occurrence 0 makes the FCP tags optional once the block is written, unlike in CST 10, 20
      // and 70. The partition has no FCP of the own operation.
      if (!partilha) w.blocoFCP(0);
      if (c.vBCST > 0 || c.vICMSST > 0) w.blocoST({.duasCasas = true});
      w.blocoFCPST(0);
      if (!partilha) w.parDesoneracao(w.v310());
      if (partilha) w.partilha();
      if (!partilha) w.parDesoneracaoST();
      break;
    }
    case cstRep41:
    case cstRep60:
      w.campo("vBCSTRet", 1, {.descricao = "BC do ICMS ST retido"});
      if (v400) {
        w.campo("pST", w.forcada());
        w.campo("vICMSSubstituto", w.forcada());
      }
      w.campo("vICMSSTRet", 1);
      w.blocoRetidoFCP(0, {.descricao = "Valor da Base de Cálculo do FCP"},
                       {.descricao = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
                       {.id = "N27c", .descricao = "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"});
      // The destination amounts are required and stand between the retained FCP and the effective
      // tax, so the blocks around them cannot be joined.
      w.campos({"vBCSTDest", "vICMSSTDest"});
      w.blocoEfetivo();
      break;
    default:
      break;
  }
}

void conteudoCSOSN(EscritorICMS& w, const TICMS& c) {
  switch (c.CSOSN) {
    // Only the credit of the simplified regime is written, and both tags are required, zero or
    // not.
    case csn101:
      w.campos({"pCredSN", "vCredICMSSN"});
      break;
    case csn201:
      // Same ST blocks as 202 and 203; the difference is the credit pair that follows them.
      w.blocoST();
      w.blocoFCPST();
      w.campos({"pCredSN", "vCredICMSSN"});
      break;
    case csn202:
    case csn203:
      w.blocoST();
      w.blocoFCPST();
      break;
    case csn500:
      // pST is required and has its own ID here, N26.1. The block tests the amounts itself, so a
      // sale without retained values writes nothing at this point unless forcing is on.
      w.blocoRetidoST(1, {.id = "N26.1"});
      if (w.versao() >= 4.00) {
        w.blocoRetidoFCP(1);
        w.blocoEfetivo();
      }
      break;
    case csn900:
      // Own tax, ST and credit are three independent parts. With vBC 1000.00, vICMS 180.00 and the
      // rest at zero, just the first part is written.
      if (c.vBC > 0 || c.vICMS > 0) {
        w.campos({"modBC", "vBC"});
        w.campo("pRedBC", 0);
        w.campos({"pICMS", "vICMS"});
      }
      if (c.vBCST > 0 || c.vICMSST > 0) w.blocoST();
      w.blocoFCPST();
      // The rate decides on the credit: with pCredSN at zero, vCredICMSSN is left out even if it
      // holds an amount.
      if (c.pCredSN > 0) w.campos({"pCredSN", "vCredICMSSN"});
      break;
    default:
      break;
  }
}

}  // namespace

namespace {
// The same test of the regime that GerarICMS uses to choose between CSOSN and CST, so the two
// functions below look at the code that is written to the XML.
bool regimeSimples(const TNFe& nfe) { return CRTToStr(nfe.emit.CRT) == QLatin1String("1"); }
// Takes the array by reference so that its length is deduced; a situation can be added to a list
// without changing a count.
template <typename T, std::size_t N>
bool umDos(T valor, const T (&lista)[N]) {
  return std::find(std::begin(lista), std::end(lista), valor) != std::end(lista);
}
}  // namespace

// The groups conteudoCST and conteudoCSOSN write with vBC and vICMS, and with
// vBCST and vICMSST.
bool IcmsProprioNoXml(const TNFe& nfe, const TICMS& c) {
  // Kept by hand in step with conteudoCST: a situation that starts or stops writing vBC and vICMS
  // there must be changed here too. The answer depends on the code alone and not on the amounts.
  static const TdfeCSTIcms proprios[] = {cst00, cst10, cst20, cst51, cst70, cst90, cstPart10, cstPart90};
  return regimeSimples(nfe) ? c.CSOSN == csn900 : umDos(c.CST, proprios);
}

bool IcmsSTNoXml(const TNFe& nfe, const TICMS& c) {
  // The situations that call blocoST in conteudoCST and conteudoCSOSN. CST 30 is here and not
  // among the own-tax codes, CST 20 the other way round.
  static const TdfeCSTIcms cst[] = {cst10, cst30, cst70, cst90, cstPart10, cstPart90};
  static const TdfeCSOSNIcms csosn[] = {csn201, csn202, csn203, csn900};
  return regimeSimples(nfe) ? umDos(c.CSOSN, csosn) : umDos(c.CST, cst);
}

void TNFeW::GerarICMS(int i) {
  // The regime of the issuer decides which code counts: CRT 1 uses CSOSN and a group ICMSSN...,
  // CRT 2 and 3 use CST and a group ICMS.... The other code of the item is not read, so a leftover
  // value in it does no harm.
  const TICMS& c = NFe->det.GetItem(i)->imposto.ICMS;
  const double versao = NFe->infNFe.GetVersao();
  EscritorICMS w(Gerador, c, versao, EhVersao310, ForcarRetencao());
  Gerador.wGrupo(QStringLiteral("ICMS"), S("N01"));
  const QString crt = CRTToStr(NFe->emit.CRT);
  if (crt == QLatin1String("1")) {
    // Kept in a variable so that the opening and closing tags are built from the same text.
    const QString grupo = QStringLiteral("ICMSSN") + CSOSNIcmsToGrupo(c.CSOSN);
    Gerador.wGrupo(grupo, QStringLiteral("N") + CSOSNIcmsToTagPos(c.CSOSN));
    w.campos({"orig", "CSOSN"});
    conteudoCSOSN(w, c);
    Gerador.wGrupo(QLatin1Char('/') + grupo);
  } else if (crt == QLatin1String("2") || crt == QLatin1String("3")) {
    // The version is passed because the suffix of cstRep60 changes with it.
    const QString grupo = QStringLiteral("ICMS") + sufixoCST(c.CST, versao);
    Gerador.wGrupo(grupo, QStringLiteral("N") + CSTICMSToTagPos(c.CST));
    w.campos({"orig", "CST"});
    conteudoCST(w, c);
    Gerador.wGrupo(QLatin1Char('/') + grupo);
  }
  Gerador.wGrupo(QStringLiteral("/ICMS"));
}

// ---------------------------------------------------------------------------------
// IPI and II
// ---------------------------------------------------------------------------------

void TNFeW::GerarIPI(int i) {
  // IPI is written for model 55 only; for other models the item data is ignored without an alert.
  if (NFe->ide.mod != 55) return;
  // Not const, because an empty cEnq is filled in further down.
  TIPI& ipi = NFe->det.GetItem(i)->imposto.IPI;
  const QString cst = CSTIPIToStr(ipi.CST);
  // These four codes lead to IPITrib and the rest to IPINT. A non-taxed item is written only if
  // the option asks for it, so by default of that option's answer the method may end here.
  const bool tributado = cst == QLatin1String("00") || cst == QLatin1String("49") || cst == QLatin1String("50") ||
                         cst == QLatin1String("99");
  if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado()) return;
  // A CST of 00 without a framework code and with the five values at zero leaves the item without
  // an IPI group. Any one of them filled keeps it, and so does CST 49 with the same zeros. The
  // test has to run before cEnq receives its default, which would make it fail.
  if (ipi.cEnq.isEmpty() && cst == QLatin1String("00") && double(ipi.vBC) == 0 && double(ipi.qUnid) == 0 &&
      double(ipi.vUnid) == 0 && double(ipi.pIPI) == 0 && double(ipi.vIPI) == 0)
    return;
  Gerador.wGrupo(QStringLiteral("IPI"), S("O01"));
  if (NFe->infNFe.GetVersao() < 4.00)
    Gerador.wCampo(fcTexto, S("O02"), S("clEnq"), 1, 5, 0, ipi.clEnq,
                   S("Classe de enquadramento do IPI para Cigarros e Bebidas"));
  Gerador.wCampo(fcTexto, S("O03"), S("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
                 S("CNPJ do produtor da mercadoria, quando diferente do emitente"));
  Gerador.wCampo(fcTexto, S("O04"), S("cSelo"), 1, 60, 0, ipi.cSelo, S("Código do selo"));
  Gerador.wCampo(fcInteiro, S("O05"), S("qSelo"), 1, 12, 0, ipi.qSelo, S("Quantidade de selo de controle"));
  // The default is stored in the item itself and not just in the XML, so whoever reads cEnq after
  // this call finds 999.
  if (ipi.cEnq.isEmpty()) ipi.cEnq = QStringLiteral("999");
  Gerador.wCampo(fcTexto, S("O06"), S("cEnq"), 3, 3, 1, ipi.cEnq, S("Código de Enquadramento Legal do IPI"));
  const TextoFixo descCST = S("Código da situação tributária");
  if (!tributado) {
    Gerador.wGrupo(QStringLiteral("IPINT"), S("O08"));
    Gerador.wCampo(fcTexto, S("O09"), S("CST"), 2, 2, 1, cst, descCST);
    Gerador.wGrupo(QStringLiteral("/IPINT"));
  } else {
    // There are two ways to compute the tax: base and rate, or quantity and unit value. The sums
    // tell which one is filled: a vBC of 100.00 with a pIPI of 5 makes 105, above zero, and
    // selects the first.
    const bool porAliquota = double(ipi.vBC) + double(ipi.pIPI) > 0;
    const bool porUnidade = double(ipi.qUnid) + double(ipi.vUnid) > 0;
    if (porAliquota && porUnidade)
      Gerador.wAlerta(S("O07"), S("IPITrib"), S("IPI Tributável"),
                      S("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"));
    Gerador.wGrupo(QStringLiteral("IPITrib"), S("O07"));
    Gerador.wCampo(fcTexto, S("O09"), S("CST"), 2, 2, 1, cst, descCST);
    // When both forms are filled, the alert has been raised and the quantity form is the one
    // written; vBC and pIPI are left out. When neither is, base and rate go out as zeros.
    if (porUnidade) {
      Gerador.wCampo(fcDecimal4, S("O11"), S("qUnid"), 1, 16, 1, double(ipi.qUnid),
                     S("Quantidade total na unidade padrão para tributação (somente para os produtos tributados "
                       "por unidade)"));
      Gerador.wCampo(fcDecimal4, S("O12"), S("vUnid"), 1, 15, 1, double(ipi.vUnid), S("Valor por Unidade Tributável"));
    } else {
      Gerador.wCampo(fcDecimal2, S("O10"), S("vBC"), 1, 15, 1, double(ipi.vBC), S("Valor da BC do ICMS"));
      if (EhVersao310) Gerador.wCampo(fcDecimal4, S("O13"), S("pIPI"), 1, 7, 1, double(ipi.pIPI), S("Alíquota do IPI"));
      else Gerador.wCampo(fcDecimal2, S("O13"), S("pIPI"), 1, 5, 1, double(ipi.pIPI), S("Alíquota do IPI"));
    }
    Gerador.wCampo(fcDecimal2, S("O14"), S("vIPI"), 1, 15, 1, double(ipi.vIPI),
                   S("Valor do Imposto sobre Produtos Industrializados"));
    Gerador.wGrupo(QStringLiteral("/IPITrib"));
  }
  Gerador.wGrupo(QStringLiteral("/IPI"));
}

void TNFeW::GerarII(int i) {
  const TDetCollectionItem* item = NFe->det.GetItem(i);
  const TII& ii = item->imposto.II;
  // Import CFOPs start with 3, and for these the group is written even when the four amounts are
  // zero. With another CFOP, one positive amount is needed.
  if (!(ii.vBC > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 || item->prod.CFOP.startsWith(QLatin1Char('3'))))
    return;
  Gerador.wGrupo(QStringLiteral("II"), S("P01"));
  Gerador.wCampo(fcDecimal2, S("P02"), S("vBC"), 1, 15, 1, double(ii.vBC), S("Valor da BC do ICMS"));
  Gerador.wCampo(fcDecimal2, S("P03"), S("vDespAdu"), 1, 15, 1, double(ii.vDespAdu),
                 S("Valor das despesas aduaneiras"));
  Gerador.wCampo(fcDecimal2, S("P04"), S("vII"), 1, 15, 1, double(ii.vII), S("Valor do Imposto de Importação"));
  Gerador.wCampo(fcDecimal2, S("P04"), S("vIOF"), 1, 15, 1, double(ii.vIOF),
                 S("Valor do Imposto sobre operações Financeiras"));
  Gerador.wGrupo(QStringLiteral("/II"));
}

// ---------------------------------------------------------------------------------
// PIS and COFINS, with their ST groups
// ---------------------------------------------------------------------------------

namespace {

// The tags and IDs that tell PIS from COFINS; the values come along.
struct TributoContribuicao {
  // The struct is filled by position in GerarPIS and GerarCOFINS, and its first members are nearly
  // all strings, so swapping two of them here would still compile and put texts in the wrong tags.
  const char* grupo;     // PIS / COFINS
  char letra;            // Q / S
  const char* aliquota;  // pPIS / pCOFINS
  const char* valor;     // vPIS / vCOFINS
  const char* descAliquota;
  const char* descValor;
  // These three IDs are spelt out because the numbering differs: in PIS the amount (Q09) comes
  // before quantity and unit value, in COFINS (S11) after them. The other IDs have the same number
  // in both and are built from the letter.
  const char* idQuantidade;  // Q10 / S09
  const char* idUnitario;    // Q11 / S10
  const char* idValor;       // Q09 / S11
  QString cst;
  // Order matters for the positional initialisers: here the tax amount is third, while in
  // TributoST it is last.
  Currency vBC, pAliq, vValor, qBCProd, vAliqProd;
};

void gerarContribuicao(TGerador& g, bool v310, int modelo, const TributoContribuicao& t) {
  auto id = [&t](const char* n) { return IdComLetra(t.letra, n); };
  const QString grupo = S(t.grupo);
  // Codes for which the group is kept outside model 55 even without amounts. The list is built
  // once, on the first call.
  static const QStringList naoTributadas = {QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                            QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                            QStringLiteral("49"), QStringLiteral("99")};
  // Outside model 55 a contribution with five zero values is left out unless its CST is in the
  // list: CST 01 with zeros writes nothing, CST 07 writes the NT group. For model 55 the outer
  // group is written in every case.
  if (modelo != 55 && double(t.vBC) == 0 && double(t.pAliq) == 0 && double(t.vValor) == 0 && double(t.qBCProd) == 0 &&
      double(t.vAliqProd) == 0 && !naoTributadas.contains(t.cst))
    return;
  // The tags shared by the subgroups are held in small lambdas, so that the branches below show
  // just the order of their tags. They capture by reference, which holds because none of them
  // leaves this function.
  auto cst = [&] { g.wCampo(fcTexto, id("06"), S("CST"), 2, 2, 1, t.cst, S("Código da situação tributária")); };
  auto base = [&] { g.wCampo(fcDecimal2, id("07"), S("vBC"), 1, 15, 1, double(t.vBC), S("Valor da BC do ICMS")); };
  auto aliquota = [&] {
    if (v310) g.wCampo(fcDecimal4, id("08"), S(t.aliquota), 1, 7, 1, double(t.pAliq), S(t.descAliquota));
    else g.wCampo(fcDecimal2, id("08"), S(t.aliquota), 1, 5, 1, double(t.pAliq), S(t.descAliquota));
  };
  auto quantidade = [&] {
    g.wCampo(fcDecimal4, S(t.idQuantidade), S("qBCProd"), 1, 16, 1, double(t.qBCProd), S("BC da CIDE"));
  };
  auto unitario = [&] {
    g.wCampo(fcDecimal4, S(t.idUnitario), S("vAliqProd"), 1, 15, 1, double(t.vAliqProd),
             S("Valor da alíquota (em reais)"));
  };
  auto valor = [&] { g.wCampo(fcDecimal2, S(t.idValor), S(t.valor), 1, 15, 1, double(t.vValor), S(t.descValor)); };
  // Opens and closes the subgroup around the content it is given. For PIS, the suffix Aliq gives a
  // PISAliq nested in the outer PIS.
  auto subgrupo = [&](const char* sufixo, const char* idGrupo, auto&& conteudo) {
    g.wGrupo(grupo + QLatin1StringView(sufixo), id(idGrupo));
    conteudo();
    g.wGrupo(QLatin1Char('/') + grupo + QLatin1StringView(sufixo));
  };

  g.wGrupo(grupo, id("01"));
  // toInt gives 0 for text that is not a number, which matches none of the ranges tested below.
  const int codigo = t.cst.toInt();
  if (t.cst == QLatin1String("01") || t.cst == QLatin1String("02")) {
    subgrupo("Aliq", "02", [&] {
      cst();
      base();
      aliquota();
      valor();
    });
  } else if (t.cst == QLatin1String("03")) {
    subgrupo("Qtde", "03", [&] {
      cst();
      quantidade();
      unitario();
      valor();
    });
  } else if (codigo >= 4 && codigo <= 9) {
    subgrupo("NT", "04", [&] { cst(); });
  } else if (codigo >= 49 && codigo <= 99) {
    // Same choice as for IPI: if base and rate are filled as well, an alert is raised and the
    // quantity form is written. With everything at zero, vBC and the rate go out as zeros.
    const bool porUnidade = double(t.qBCProd) + double(t.vAliqProd) > 0;
    if (double(t.vBC) + double(t.pAliq) > 0 && porUnidade)
      g.wAlerta(id("05"), grupo + QLatin1StringView("Outr"), S("Grupo PIS outras operações"),
                QStringLiteral("As TAG <vBC> e <") + QLatin1StringView(t.aliquota) +
                    QStringLiteral("> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"));
    subgrupo("Outr", "05", [&] {
      cst();
      if (porUnidade) {
        quantidade();
        unitario();
      } else {
        base();
        aliquota();
      }
      valor();
    });
  }
  g.wGrupo(QLatin1Char('/') + grupo);
}

// Filled by position like TributoContribuicao. IDs need just the letter, because PISST and
// COFINSST number their fields alike.
struct TributoST {
  const char* grupo;  // PISST / COFINSST
  char letra;         // R / T
  const char* aliquota;
  const char* valor;
  const char* indicador;
  const char* descAliquota;
  const char* descValor;
  const char* descIndicador;
  const char* descAlerta;
  // The amount is last here, after quantity and unit value; callers have to list the values in
  // this order, as the types would not reveal a swap.
  Currency vBC, pAliq, qBCProd, vAliqProd, vValor;
  QString codigoIndicador;  // empty when the indicator holds no code
};

void gerarContribuicaoST(TGerador& g, bool v310, double versao, const TributoST& t) {
  // Unlike PIS and COFINS, the ST group depends on the amounts and not on the CST or the model.
  if (!(t.vBC > 0 || t.pAliq > 0 || t.qBCProd > 0 || t.vAliqProd > 0 || t.vValor > 0)) return;
  auto id = [&t](const char* n) { return IdComLetra(t.letra, n); };
  const QString grupo = S(t.grupo);
  // The two forms are tested separately. Both being filled raises the alert, and since the blocks
  // below are independent ifs, neither form suppresses the other.
  const bool porAliquota = double(t.vBC) + double(t.pAliq) > 0;
  const bool porUnidade = double(t.qBCProd) + double(t.vAliqProd) > 0;
  if (porAliquota && porUnidade)
    g.wAlerta(id("01"), grupo, S(t.descAlerta),
              QStringLiteral("As TAG <vBC> e <") + QLatin1StringView(t.aliquota) +
                  QStringLiteral("> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"));
  // Writes the end of the group, closing tag included, so it must be called exactly once after an
  // opening wGrupo. Both forms end with it, which keeps the amount and the indicator after the
  // base fields.
  auto fecho = [&] {
    g.wCampo(fcDecimal2, id("06"), S(t.valor), 1, 15, 1, double(t.vValor), S(t.descValor));
    // The indicator needs layout 4.00 and a code; an empty one leaves the tag out, as it would
    // otherwise be passed as required.
    if (versao >= 4.00 && !t.codigoIndicador.isEmpty())
      g.wCampo(fcTexto, id("07"), S(t.indicador), 1, 1, 1, t.codigoIndicador, S(t.descIndicador));
    g.wGrupo(QLatin1Char('/') + grupo);
  };
  if (porAliquota) {
    g.wGrupo(grupo, id("01"));
    g.wCampo(fcDecimal2, id("02"), S("vBC"), 1, 15, 1, double(t.vBC), S("Valor da BC do ICMS"));
    // The rate follows the same rule as the ICMS rates: four places and size 1-7 with the flag,
    // two places and size 1-5 without it.
    if (v310) g.wCampo(fcDecimal4, id("03"), S(t.aliquota), 1, 7, 1, double(t.pAliq), S(t.descAliquota));
    else g.wCampo(fcDecimal2, id("03"), S(t.aliquota), 1, 5, 1, double(t.pAliq), S(t.descAliquota));
    fecho();
  }
  if (porUnidade) {
    g.wGrupo(grupo, id("01"));
    g.wCampo(fcDecimal4, id("04"), S("qBCProd"), 1, 16, 1, double(t.qBCProd), S("BC da CIDE"));
    g.wCampo(fcDecimal4, id("05"), S("vAliqProd"), 1, 15, 1, double(t.vAliqProd), S("Valor da alíquota (em reais)"));
    fecho();
  }
}

}  // namespace

void TNFeW::GerarPIS(int i) {
  const TPIS& p = NFe->det.GetItem(i)->imposto.PIS;
  // The values are copied into a temporary that lives until the call ends, so the item is not
  // changed. The three IDs go in the order quantity, unit value, amount, not in numerical order.
  gerarContribuicao(Gerador, EhVersao310, NFe->ide.mod,
                    {"PIS", 'Q', "pPIS", "vPIS", "Alíquota do PIS (em percentual)", "Valor do PIS", "Q10", "Q11", "Q09",
                     CSTPISToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd});
}

void TNFeW::GerarCOFINS(int i) {
  const TCOFINS& c = NFe->det.GetItem(i)->imposto.COFINS;
  gerarContribuicao(Gerador, EhVersao310, NFe->ide.mod,
                    {"COFINS", 'S', "pCOFINS", "vCOFINS", "Alíquota da COFINS (em percentual)", "Valor do COFINS",
                     "S09", "S10", "S11", CSTCOFINSToStr(c.CST), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd});
}

void TNFeW::GerarPISST(int i) {
  const TPISST& p = NFe->det.GetItem(i)->imposto.PISST;
  // Here the tax amount follows qBCProd and vAliqProd, the order of TributoST; copying the
  // argument order from GerarPIS would put the amount in the place of the quantity.
  gerarContribuicaoST(Gerador, EhVersao310, NFe->infNFe.GetVersao(),
                      {"PISST", 'R', "pPIS", "vPIS", "indSomaPISST", "Alíquota do PIS (em percentual)", "Valor do PIS",
                       "Indica se o valor do PIS ST compõe o valor total da NF-e", "Grupo PIS outras operações", p.vBC,
                       p.pPIS, p.qBCProd, p.vAliqProd, p.vPIS, IndSomaPISSTToStr(p.indSomaPISST)});
}

void TNFeW::GerarCOFINSST(int i) {
  const TCOFINSST& c = NFe->det.GetItem(i)->imposto.COFINSST;
  gerarContribuicaoST(Gerador, EhVersao310, NFe->infNFe.GetVersao(),
                      {"COFINSST", 'T', "pCOFINS", "vCOFINS", "indSomaCOFINSST", "Alíquota da COFINS (em percentual)",
                       "Valor do COFINS", "Indica se o valor da COFINS ST compõe o valor total da NF-e",
                       "Grupo de COFINS Substituição Tributária", c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd, c.vCOFINS,
                       IndSomaCOFINSSTToStr(c.indSomaCOFINSST)});
}

// ---------------------------------------------------------------------------------
// ISSQN, impostoDevol, ICMSUFDest, obsItem
// ---------------------------------------------------------------------------------

void TNFeW::GerarISSQN(int i) {
  const TISSQN& s = NFe->det.GetItem(i)->imposto.ISSQN;
  // A service code or a town is enough to open the group, even with the three amounts at zero; the
  // tags for base, rate and tax are then sent as zeros.
  if (!(s.vBC > 0 || s.vAliq > 0 || s.vISSQN > 0 || s.cMunFG > 0 || !s.cListServ.isEmpty())) return;
  const double versao = NFe->infNFe.GetVersao();
  Gerador.wGrupo(QStringLiteral("ISSQN"), S("U01"));
  Gerador.wCampo(fcDecimal2, S("U02"), S("vBC"), 1, 15, 1, double(s.vBC), S("Valor da Base de Cálculo do ISSQN"));
  if (EhVersao310) Gerador.wCampo(fcDecimal4, S("U03"), S("vAliq"), 1, 7, 1, double(s.vAliq), S("Alíquota"));
  else Gerador.wCampo(fcDecimal2, S("U03"), S("vAliq"), 1, 5, 1, double(s.vAliq), S("Alíquota"));
  Gerador.wCampo(fcDecimal2, S("U04"), S("vISSQN"), 1, 15, 1, double(s.vISSQN),
                 S("Valor do Imposto sobre Serviço de Qualquer Natureza"));
  Gerador.wCampo(fcInteiro, S("U05"), S("cMunFG"), 7, 7, 1, s.cMunFG, S("Código do Município FG"));
  if (!ValidarMunicipio(s.cMunFG)) Gerador.wAlerta(S("U05"), S("cMunFG"), S("Código do Município FG"), kMsgInvalido);
  QString codigo;
  if (EhVersao310) {
    Gerador.wCampo(fcTexto, S("U06"), S("cListServ"), 5, 5, 1, s.cListServ, S("Lista Prestação de Serviços"));
    // The 3.10 layout writes the service code with its separator, five characters, and the check
    // needs the bare number: 14.01 becomes 14 and 01, joined as 1401. The character at position 2
    // is skipped, whatever it is. Older layouts hold the code already without it.
    codigo = s.cListServ.mid(0, 2) + s.cListServ.mid(3, 2);
  } else {
    Gerador.wCampo(fcTexto, S("U06"), S("cListServ"), 3, 4, 1, s.cListServ, S("Lista Prestação de Serviços"));
    codigo = s.cListServ;
  }
  // The code is compared as a number, so a leading zero drops out: 07.02 is checked as 702.
  if (Opcoes.ValidarListaServicos() && !s.cListServ.isEmpty() && !ValidarCListServ(codigo.toInt()))
    Gerador.wAlerta(S("U06"), S("cListServ"), S("Lista Prestação de Serviços"), kMsgInvalido);
  // Limited to layouts from 2.00 up to but not including 3.00.
  if (versao >= 2.00 && versao < 3.00)
    Gerador.wCampo(fcTexto, S("U07"), S("cSitTrib"), 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib),
                   S("Código de Tributação do ISSQN"));
  // The deductions, discounts and identifiers are optional, but indISS and indIncentivo are
  // required under this flag, so both need a value even for a plain service.
  if (EhVersao310) {
    Gerador.wCampo(fcDecimal2, S("U07"), S("vDeducao"), 1, 15, 0, double(s.vDeducao), S("Valor da Dedução"));
    Gerador.wCampo(fcDecimal2, S("U08"), S("vOutro"), 1, 15, 0, double(s.vOutro), S("Valor Outras Deduções"));
    Gerador.wCampo(fcDecimal2, S("U09"), S("vDescIncond"), 1, 15, 0, double(s.vDescIncond),
                   S("Valor Desconto Incondicionado"));
    Gerador.wCampo(fcDecimal2, S("U10"), S("vDescCond"), 1, 15, 0, double(s.vDescCond),
                   S("Valor Desconto Condicionado"));
    Gerador.wCampo(fcDecimal2, S("U12"), S("vISSRet"), 1, 15, 0, double(s.vISSRet), S("Valor Retenção ISS"));
    Gerador.wCampo(fcTexto, S("U13"), S("indISS"), 1, 1, 1, IndISSToStr(s.indISS),
                   S("Indicador da Exigibilidade do ISS"));
    Gerador.wCampo(fcTexto, S("U14"), S("cServico"), 1, 20, 0, s.cServico, S("Código do Serviço"));
    Gerador.wCampo(fcInteiro, S("U15"), S("cMun"), 1, 7, 0, s.cMun, S("Código do Município"));
    Gerador.wCampo(fcInteiro, S("U16"), S("cPais"), 1, 4, 0, s.cPais, S("Código do País"));
    Gerador.wCampo(fcTexto, S("U17"), S("nProcesso"), 1, 30, 0, s.nProcesso, S("Número do Processo"));
    Gerador.wCampo(fcTexto, S("U18"), S("indIncentivo"), 1, 1, 1, IndIncentivoToStr(s.indIncentivo),
                   S("Indicador de Incentivo Fiscal"));
  }
  Gerador.wGrupo(QStringLiteral("/ISSQN"));
}

void TNFeW::GerarImpostoDevol(int i) {
  const TDetCollectionItem* item = NFe->det.GetItem(i);
  // Has no guard: calling it writes the group even with both values at zero, so the caller has to
  // decide whether the item is a return.
  Gerador.wGrupo(QStringLiteral("impostoDevol"), S("U50"));
  Gerador.wCampo(fcDecimal2, S("U51"), S("pDevol"), 1, 5, 1, double(item->pDevol),
                 S("Percentual da Mercadoria Devolvida"));
  // This IPI group is nested in impostoDevol and carries the returned amount alone; it is separate
  // from the one GerarIPI writes.
  Gerador.wGrupo(QStringLiteral("IPI"), S("U60"));
  Gerador.wCampo(fcDecimal2, S("U61"), S("vIPIDevol"), 1, 15, 1, double(item->vIPIDevol), S("Valor do IPI Devolvido"));
  Gerador.wGrupo(QStringLiteral("/IPI"));
  Gerador.wGrupo(QStringLiteral("/impostoDevol"));
}

void TNFeW::GerarICMSUFDest(int i) {
  const TICMSUFDest& u = NFe->det.GetItem(i)->imposto.ICMSUFDest;
  // For the three rates that change with the layout: four places and size 1-7 with the flag, two
  // places and size 1-5 without it.
  auto taxa = [this](const char* id, const char* tag, Currency v, const char* desc) {
    if (EhVersao310) Gerador.wCampo(fcDecimal4, S(id), S(tag), 1, 7, 1, double(v), S(desc));
    else Gerador.wCampo(fcDecimal2, S(id), S(tag), 1, 5, 1, double(v), S(desc));
  };
  const char* descBC = "Valor da BC do ICMS na UF do destinatário";
  Gerador.wGrupo(QStringLiteral("ICMSUFDest"), S("NA01"));
  Gerador.wCampo(fcDecimal2, S("NA03"), S("vBCUFDest"), 1, 15, 1, double(u.vBCUFDest), S(descBC));
  // Stands between the base and the rates, and is required from 4.00 on even when the FCP base is
  // zero.
  if (NFe->infNFe.GetVersao() >= 4.00)
    Gerador.wCampo(fcDecimal2, S("NA04"), S("vBCFCPUFDest"), 1, 15, 1, double(u.vBCFCPUFDest), S(descBC));
  taxa("NA05", "pFCPUFDest", u.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
  taxa("NA07", "pICMSUFDest", u.pICMSUFDest, "Alíquota interna da UF do destinatário");
  // Written directly and not through taxa, because this rate keeps two places in every layout.
  Gerador.wCampo(fcDecimal2, S("NA09"), S("pICMSInter"), 1, 5, 1, double(u.pICMSInter),
                 S("Alíquota interestadual das UF envolvidas"));
  taxa("NA11", "pICMSInterPart", u.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
  Gerador.wCampo(fcDecimal2, S("NA13"), S("vFCPUFDest"), 1, 15, 1, double(u.vFCPUFDest),
                 S("Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
  Gerador.wCampo(fcDecimal2, S("NA15"), S("vICMSUFDest"), 1, 15, 1, double(u.vICMSUFDest),
                 S("Valor do ICMS de partilha para a UF do destinatário"));
  Gerador.wCampo(fcDecimal2, S("NA17"), S("vICMSUFRemet"), 1, 15, 1, double(u.vICMSUFRemet),
                 S("Valor do ICMS de partilha para a UF do remetente"));
  Gerador.wGrupo(QStringLiteral("/ICMSUFDest"));
}

void TNFeW::GerarObservacao(const QString& grupo, const QString& idGrupo, const QString& idAlerta,
                            const QString& idTexto, const QString& xCampo, const QString& xTexto) {
  // The attribute keeps its blanks; only the XML special characters are escaped, so a
  // quote or an ampersand in the field name cannot break the document.
  Gerador.wGrupo(grupo + QStringLiteral(" xCampo=\"") + kvfiscal::EscaparXML(xCampo) + QLatin1Char('"'), idGrupo);
  // The length is measured without outer blanks, so a name of 20 characters with a blank at each
  // end passes and one of 21 raises the alert. The attribute has no size check of its own, as it
  // is not written by wCampo. An alert does not stop the group from being written.
  const QString campo = Aparar(xCampo);
  if (campo.size() > 20)
    Gerador.wAlerta(idAlerta, S("xCampo"), S("Identificação do Campo"), S("Tamanho maior que o máximo permitido"));
  else if (campo.isEmpty())
    Gerador.wAlerta(idAlerta, S("xCampo"), S("Identificação do Campo"), S("Nenhum valor informado"));
  // The text is required, so a caller that wants to skip an empty observation must test it first,
  // as GerarObsItem does.
  Gerador.wCampo(fcTexto, idTexto, S("xTexto"), 1, 60, 1, xTexto, S("Conteúdo do Campo"));
  Gerador.wGrupo(QLatin1Char('/') + grupo);
}

void TNFeW::GerarObsItem(int i) {
  const TDetCollectionItem* item = NFe->det.GetItem(i);
  // The text decides for each of the two observations; a field name without a text writes nothing.
  // With just one text filled, obsItem holds that one alone.
  if (item->obsCont.xTexto.isEmpty() && item->obsFisco.xTexto.isEmpty()) return;
  Gerador.wGrupo(QStringLiteral("obsItem"), S("VA01"));
  if (!item->obsCont.xTexto.isEmpty())
    GerarObservacao(S("obsCont"), S("VA02"), S("VA03"), S("VA04"), item->obsCont.xCampo, item->obsCont.xTexto);
  if (!item->obsFisco.xTexto.isEmpty())
    GerarObservacao(S("obsFisco"), S("VA05"), S("VA06"), S("VA07"), item->obsFisco.xCampo, item->obsFisco.xTexto);
  Gerador.wGrupo(QStringLiteral("/obsItem"));
}
