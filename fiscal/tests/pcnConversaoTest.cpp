/*
 * Pins the tables that turn fiscal enumerations into the codes of the XML and back. One helper
 * reads listed codes and compares the value and the known-flag; the other walks an enumeration
 * from 0 to a given last value and expects each to survive the trip to text and back. Values that
 * share a code with another are checked by hand, because that trip would not return them. An
 * unknown code gives a fallback value that looks like a normal one, so the flag is what tells them
 * apart. Event codes are also read through a registry of converters, and the tests do not remove
 * what they register there.
 */
#include <gtest/gtest.h>

#include "fiscal/pcnConversao.h"
#include "fiscal/pcnConversaoNFe.h"

#include <functional>
#include <vector>

namespace {

// One reading case: code, expected ordinal, expected known-flag.
struct Leitura {
  const char* codigo;
  // Held as an int so that one struct serves all the enumerations, whose unscoped values convert
  // by themselves.
  int valor;
  bool ok;
};

template <typename E>
void confereLeituras(const char* nome, E (*strTo)(bool&, const QString&), const std::vector<Leitura>& casos) {
  for (const auto& c : casos) {
    // The flag starts as the opposite of what is expected, so a converter that forgets to set it
    // fails in either case.
    bool ok = !c.ok;
    const E v = strTo(ok, QString::fromUtf8(c.codigo));
    EXPECT_EQ(static_cast<int>(v), c.valor) << nome << " de \"" << c.codigo << "\"";
    EXPECT_EQ(ok, c.ok) << nome << " de \"" << c.codigo << "\"";
  }
}

// Every value of 0..ultimo converts to its code and back to itself (one list both ways).
template <typename E>
void confereIdaEVolta(const char* nome, QString (*toStr)(E), E (*strTo)(bool&, const QString&), int ultimo) {
  // The last value is included, and the values up to it must have no gaps, since each number is
  // cast to the enumeration. Codes must be unique within that range: if two values shared a code,
  // one of them would read back as the other.
  for (int i = 0; i <= ultimo; ++i) {
    bool ok = false;
    const QString codigo = toStr(static_cast<E>(i));
    EXPECT_EQ(static_cast<int>(strTo(ok, codigo)), i) << nome << " valor " << i << " código " << codigo.toStdString();
    EXPECT_TRUE(ok) << nome << " valor " << i;
  }
}

}  // namespace

TEST(Conversao, MecanismoGenerico) {
  enum Cor : uint8_t { azul, verde, vermelho };
  bool ok = false;
  // Case ignored, last match wins, no trimming, unknown gives the first value.
  EXPECT_EQ(StrToEnumerado(ok, "b", {"A", "B", "b"}, {azul, verde, vermelho}), vermelho);
  EXPECT_TRUE(ok);
  // The leading space is not trimmed, so nothing matches. The result is verde, the first value of
  // the list passed in, and not azul, the value with ordinal 0.
  EXPECT_EQ(StrToEnumerado(ok, " A", {"A", "B"}, {verde, vermelho}), verde);
  EXPECT_FALSE(ok);
  // azul is listed at the first and third places, and the later one wins in this direction too.
  EXPECT_EQ(EnumeradoToStr(azul, {"1", "2", "3"}, {azul, verde, azul}), "3");
  // A value missing from the list gives an empty text and no error.
  EXPECT_EQ(EnumeradoToStr(vermelho, {"1", "2"}, {azul, verde}), "");
  // Here the ordinal itself is the position: verde is 1, so the second text is returned.
  EXPECT_EQ(EnumeradoToStrIndice(verde, {"x", "y", "z"}), "y");
}

// State letters are case-sensitive, unlike the enumeration codes, and an unknown state gives -1.
// In the other direction an unknown number gives an empty text.
TEST(Conversao, CodigosDeUF) {
  EXPECT_EQ(UFtoCUF("SP"), 35);
  EXPECT_EQ(UFtoCUF("RS"), 43);
  EXPECT_EQ(UFtoCUF("DF"), 53);
  EXPECT_EQ(UFtoCUF("AC"), 12);
  EXPECT_EQ(UFtoCUF("sp"), -1);
  EXPECT_EQ(UFtoCUF("EX"), -1);
  EXPECT_EQ(CUFtoUF(35), "SP");
  EXPECT_EQ(CUFtoUF(99), "");
  // Numbers without a state are skipped; each state found has to lead back to the number it came
  // from.
  for (int c = 0; c < 100; ++c) {
    const QString uf = CUFtoUF(c);
    if (!uf.isEmpty()) {
      EXPECT_EQ(UFtoCUF(uf), c);
    }
  }
}

// An empty code is known only where the table has an entry for it, as with Indpag and ECFModRef.
// For IndTot and TpAmb it is an unknown code like any other and gives the fallback with the flag
// false.
TEST(Conversao, Identificacao) {
  confereLeituras("TpEmis", &StrToTpEmis, {{"9", teOffLine, true}, {"0", teNormal, false}, {"6", teSVCAN, true}});
  confereLeituras("Indpag", &StrToIndpag, {{"", ipNenhum, true}, {"2", ipOutras, true}, {"3", ipVista, false}});
  confereLeituras("ECFModRef", &StrToECFModRef, {{"2b", ecf2B, true}, {"2E", ecfVazio, false}, {"", ecfVazio, true}});
  confereLeituras("IndTot", &StrToIndTot, {{"", itNaoSomaTotalNFe, false}, {"1", itSomaTotalNFe, true}});
  // A code that cannot be read comes back as production, so a caller has to look at the flag
  // before using the value.
  confereLeituras("TpAmb", &StrToTpAmb,
                  {{" 2", taProducao, false}, {"2", taHomologacao, true}, {"", taProducao, false}});
  confereLeituras("PresencaComprador", &StrToPresencaComprador, {{"9", pcOutros, true}, {"6", pcNao, false}});
  // Leading zeros are part of the code: "06" is known and "6" is not.
  confereLeituras("TpRod", &StrToTpRod, {{"06", trOutros, true}, {"6", trNaoAplicavel, false}});

  EXPECT_EQ(IndpagToStr(ipNenhum), "");
  EXPECT_EQ(IndTotToStr(itSomaTotalNFe), "1");
  EXPECT_EQ(IndTotToStr(itNaoSomaTotalNFe), "0");
  EXPECT_EQ(PresencaCompradorToStr(pcOutros), "9");
  EXPECT_EQ(IndProcToDescStr(iprSecexRFB), "SECEX / RFB");
  EXPECT_EQ(IndProcToDescStr(iprJusticaFederal), "JUSTIÇA FEDERAL");
  EXPECT_EQ(ModeloNFToStr(mnfProdutor), "04");

  // The last argument sets how far the walk goes. A value added to an enumeration after it is not
  // covered until the call names the new last value.
  confereIdaEVolta("Indpag", &IndpagToStr, &StrToIndpag, ipNenhum);
  confereIdaEVolta("TpImp", &TpImpToStr, &StrToTpImp, tiMsgEletronica);
  confereIdaEVolta("TpEmis", &TpEmisToStr, &StrToTpEmis, teOffLine);
  confereIdaEVolta("TpAmb", &TpAmbToStr, &StrToTpAmb, taHomologacao);
  confereIdaEVolta("ProcEmi", &ProcEmiToStr, &StrToProcEmi, peContribuinteAplicativoFisco);
  confereIdaEVolta("IdDest", &DestinoOperacaoToStr, &StrToDestinoOperacao, doExterior);
  confereIdaEVolta("IndFinal", &ConsumidorFinalToStr, &StrToConsumidorFinal, cfConsumidorFinal);
  confereIdaEVolta("IndPres", &PresencaCompradorToStr, &StrToPresencaComprador, pcOutros);
  confereIdaEVolta("ECFModRef", &ECFModRefToStr, &StrToECFModRef, ecf2D);
  confereIdaEVolta("IndProc", &IndProcToStr, &StrToIndProc, iprOutros);
  confereIdaEVolta("IndTot", &IndTotToStr, &StrToIndTot, itNaoSomaTotalNFe);
  confereIdaEVolta("ModeloNF", &ModeloNFToStr, &StrToModeloNF, mnfProdutor);
  confereIdaEVolta("TpRod", &TpRodToStr, &StrToTpRod, trOutros);
  confereIdaEVolta("TpCar", &TpCarToStr, &StrToTpCar, tcSider);
}

TEST(Conversao, SituacaoTributaria) {
  // Suffixes in the code tell the special cases apart when reading: "10" gives cst10 and "10part"
  // gives cstPart10. Case does not matter in the suffix either.
  confereLeituras("CSTICMS", &StrToCSTICMS,
                  {{"90", cst90, true},
                   {"91", cstICMSOutraUF, true},
                   {"10part", cstPart10, true},
                   {"60REP", cstRep60, true},
                   {"41rep", cstRep41, true},
                   {"SN", cstICMSSN, true},
                   {"", cstVazio, true},
                   {"99", cstVazio, false},
                   {"10", cst10, true}});
  confereLeituras("Orig", &StrToOrig, {{"", oeVazio, true}, {"9", oeCodigo9, true}, {"10", oeNacional, false}});
  // The two base-calculation tables treat an empty code differently: ModBC knows it as "none",
  // while ModBCST reports it as unknown and falls back to dbisPrecoTabelado.
  confereLeituras("ModBC", &StrToModBC, {{"", dbiNenhum, true}, {"4", dbiMargemValorAgregado, false}});
  confereLeituras("ModBCST", &StrToModBCST, {{"", dbisPrecoTabelado, false}, {"6", dbisValorOperacao, true}});
  confereLeituras("CSTIPI", &StrToCSTIPI, {{"50", ipi50, true}, {"", ipi00, false}});
  confereLeituras("CSTPIS", &StrToCSTPIS, {{"99", pis99, true}, {"", pis01, false}, {"57", pis01, false}});
  confereLeituras("CSTCOFINS", &StrToCSTCOFINS, {{"75", cof75, true}, {"98", cof98, true}});
  // Empty and "4" both give crtRegimeNormal, and the flag alone tells the accepted code from the
  // unknown one.
  confereLeituras("CRT", &StrToCRT,
                  {{"", crtRegimeNormal, true}, {"4", crtRegimeNormal, false}, {"1", crtSimplesNacional, true}});
  confereLeituras("ISSQNcSitTrib", &StrToISSQNcSitTrib, {{"r", stiRetida, true}, {"X", stiVazio, false}});
  // The codes have gaps: "13" is unknown and falls back to mdiTaxi, although "16" and "90" are
  // valid.
  confereLeituras("MotDesICMS", &StrToMotDesICMS,
                  {{"13", mdiTaxi, false}, {"90", mdiSolicitadoFisco, true}, {"16", mdiOlimpiadaRio2016, true}});
  // Code "50" has ordinal 2, so an ordinal must not be written in place of a code.
  EXPECT_EQ(static_cast<int>(ipi50), 2);

  // Writing drops what marks the special cases: cstICMSOutraUF is read from "91" but written as
  // "90", and cstPart10 is written as "10", which reads back as cst10. This is why CSTICMS gets a
  // shorter loop at the end of the test instead of the full round trip.
  EXPECT_EQ(CSTICMSToStr(cstICMSOutraUF), "90");
  EXPECT_EQ(CSTICMSToStr(cstPart10), "10");
  EXPECT_EQ(CSTICMSToStr(cstRep60), "60");
  EXPECT_EQ(CSTICMSToStr(cstVazio), "");
  EXPECT_EQ(CRTToStr(crtRegimeNormal), "3");
  EXPECT_EQ(OrigToStr(oeVazio), "");

  struct Pos {
    TdfeCSTIcms cst;
    const char* pos;
  };
  // Several values may share one position, as cst90 and cst80 do with "10", while the Part and Rep
  // values have "10a" and "10b". Values without a position give an empty text.
  for (const Pos& p :
       {Pos{cst00, "02"}, Pos{cst90, "10"}, Pos{cst80, "10"}, Pos{cst41, "06"}, Pos{cst81, "11"}, Pos{cstRep60, "10b"},
        Pos{cstPart90, "10a"}, Pos{cst45, ""}, Pos{cstVazio, ""}, Pos{cstICMSOutraUF, ""}, Pos{cstICMSSN, ""}})
    EXPECT_EQ(CSTICMSToTagPos(p.cst), p.pos) << static_cast<int>(p.cst);
  EXPECT_EQ(CSTICMSToDescStr(cst80), "80 - RESPONSABILIDADE DO RECOLHIMENTO DO ICMS ATRIBUÍDO AO TOMADOR OU 3° POR ST");
  EXPECT_EQ(CSTICMSToDescStr(cstVazio), "VAZIO");

  struct Grupo {
    TdfeCSOSNIcms csosn;
    const char* grupo;
    const char* pos;
  };
  // Codes with the same layout share one group: 103 and 400 are written in group 102, and 203 in
  // group 202. csnVazio has neither group nor position.
  for (const Grupo& g :
       {Grupo{csnVazio, "", ""}, Grupo{csn101, "101", "10c"}, Grupo{csn103, "102", "10d"}, Grupo{csn400, "102", "10d"},
        Grupo{csn203, "202", "10f"}, Grupo{csn500, "500", "10g"}, Grupo{csn900, "900", "10h"}}) {
    EXPECT_EQ(CSOSNIcmsToGrupo(g.csosn), g.grupo);
    EXPECT_EQ(CSOSNIcmsToTagPos(g.csosn), g.pos);
  }

  confereIdaEVolta("Orig", &OrigToStr, &StrToOrig, oeVazio);
  confereIdaEVolta("CSOSN", &CSOSNIcmsToStr, &StrToCSOSNIcms, csn900);
  confereIdaEVolta("ModBC", &ModBCToStr, &StrToModBC, dbiNenhum);
  confereIdaEVolta("ModBCST", &ModBCSTToStr, &StrToModBCST, dbisValorOperacao);
  confereIdaEVolta("MotDesICMS", &MotDesICMSToStr, &StrToMotDesICMS, mdiSolicitadoFisco);
  confereIdaEVolta("CSTIPI", &CSTIPIToStr, &StrToCSTIPI, ipi55);
  confereIdaEVolta("CSTPIS", &CSTPISToStr, &StrToCSTPIS, pis99);
  confereIdaEVolta("CSTCOFINS", &CSTCOFINSToStr, &StrToCSTCOFINS, cof99);
  confereIdaEVolta("CRT", &CRTToStr, &StrToCRT, crtRegimeNormal);
  confereIdaEVolta("ISSQNcSitTrib", &ISSQNcSitTribToStr, &StrToISSQNcSitTrib, stiIsenta);
  // The plain CSTs (00..90) read back as themselves.
  for (int i = cst00; i <= cst90; ++i) {
    bool ok = false;
    EXPECT_EQ(StrToCSTICMS(ok, CSTICMSToStr(static_cast<TdfeCSTIcms>(i))), i);
  }
}

TEST(Conversao, PagamentoCFeEISSQN) {
  // Payment codes need both digits and no spaces. "1", " 01" and the unassigned "06" all fall back
  // to fpDinheiro, so an unknown code looks like cash unless the flag is checked.
  confereLeituras("FormaPagamento", &StrToFormaPagamento,
                  {{"99", fpOutro, true},
                   {"06", fpDinheiro, false},
                   {"1", fpDinheiro, false},
                   {" 01", fpDinheiro, false},
                   {"17", fpPagamentoInstantaneo, true}});
  confereLeituras("BandeiraCartao", &StrToBandeiraCartao,
                  {{"", bcNenhuma, true}, {"28", bcVisa, false}, {"99", bcOutros, true}, {"27", bcTicket, true}});
  // "0" and "3" both read as RTRegimeNormal, but only "3" is written, so a "0" does not come back
  // as it was read. "2" gives the same value with the flag false.
  confereLeituras("RegTrib", &StrToRegTrib,
                  {{"0", RTRegimeNormal, true},
                   {"3", RTRegimeNormal, true},
                   {"2", RTRegimeNormal, false},
                   {"1", RTSimplesNacional, true}});
  confereLeituras("RegTribISSQN", &StrToRegTribISSQN, {{"7", RTISSNenhum, false}, {"0", RTISSNenhum, true}});
  confereLeituras("IndRatISSQN", &StrToIndRatISSQN, {{"s", irSim, true}, {"n", irNao, true}});
  confereLeituras("IndRegra", &StrToIndRegra, {{"t", irgTruncamento, true}, {"X", irgArredondamento, false}});
  confereLeituras("CodigoMP", &StrToCodigoMP, {{"14", mpDinheiro, false}, {"99", mpOutros, true}});
  confereLeituras("TpIntegra", &StrToTpIntegra, {{"", tinNenhum, true}, {"3", tinNenhum, false}});

  // The text from the caller is used only for fpOutro and only when it is not empty; with
  // fpDinheiro it is ignored in favour of the fixed name.
  EXPECT_EQ(FormaPagamentoToDescStr(fpOutro, "Vale da casa"), "Vale da casa");
  EXPECT_EQ(FormaPagamentoToDescStr(fpOutro, ""), "Outro");
  EXPECT_EQ(FormaPagamentoToDescStr(fpDinheiro, "qualquer"), "Dinheiro");
  EXPECT_EQ(FormaPagamentoToDescStr(fpDepositoBancario, ""), "Deposito Bancário");
  // CodigoMP has its own table of descriptions, so its wording is separate from that of
  // FormaPagamento and the two need not be spelled alike.
  EXPECT_EQ(CodigoMPToDescStr(mpDepositoBancario), "Depósito Bancário");
  EXPECT_EQ(CodigoMPToDescStr(mpPagamentoInstantaneo), "Pagamento Instantâneo");
  EXPECT_EQ(BandeiraCartaoToDescStr(bcNenhuma), "");
  EXPECT_EQ(BandeiraCartaoToDescStr(bcDinersClub), "Diners Club");
  EXPECT_EQ(BandeiraCartaoToStr(bcNenhuma), "");
  EXPECT_EQ(RegTribToStr(RTRegimeNormal), "3");
  EXPECT_EQ(RegTribToStr(RTSimplesNacional), "1");
  EXPECT_EQ(RegTribISSQNToStr(RTISSNenhum), "0");
  // With bcNenhuma at 255, a walk up to it would cast numbers that have no name. The round trip
  // below therefore stops at bcOutros, and bcNenhuma gets its own check at the end.
  EXPECT_EQ(static_cast<int>(bcNenhuma), 255);

  confereIdaEVolta("FormaPagamento", &FormaPagamentoToStr, &StrToFormaPagamento, fpOutro);
  confereIdaEVolta("BandeiraCartao", &BandeiraCartaoToStr, &StrToBandeiraCartao, bcOutros);
  confereIdaEVolta("TpIntegra", &TpIntegraToStr, &StrToTpIntegra, tinNaoIntegrado);
  confereIdaEVolta("CodigoMP", &CodigoMPToStr, &StrToCodigoMP, mpOutros);
  confereIdaEVolta("RegTribISSQN", &RegTribISSQNToStr, &StrToRegTribISSQN, RTISSNenhum);
  confereIdaEVolta("IndIncentivo", &IndIncentivoToStr, &StrToIndIncentivo, iicNao);
  confereIdaEVolta("IndISS", &IndISSToStr, &StrToIndISS, iisSuspensaProcessoAdministrativo);
  bool ok = false;
  EXPECT_EQ(StrToBandeiraCartao(ok, BandeiraCartaoToStr(bcNenhuma)), bcNenhuma);
}

TEST(Conversao, NotaVeiculoFrete) {
  confereLeituras("TpNF", &StrToTpNF, {{"1", tnfSaida, true}, {"2", tnfEntrada, false}});
  confereLeituras("IndIntermed", &StrToIndIntermed, {{"", iinNenhum, true}, {"1", iinComIntermediador, true}});
  confereLeituras("IndEscala", &StrToIndEscala, {{"n", iesNaoRelevante, true}, {"", iesNenhum, true}});
  // Transport routes are written without a leading zero, so "01" is unknown here, in contrast to
  // the two-digit payment codes.
  confereLeituras("ViaTransp", &StrToTipoViaTransp, {{"01", tvtMaritima, false}, {"13", tvtPorReboque, true}});
  confereLeituras("TpOp", &StrToTpOp, {{"0", tovOutros, true}, {"4", tovVendaConcessionaria, false}});
  // An unknown freight code falls back to mfContaRemetente and not to mfSemFrete, so again the
  // flag has to be checked.
  confereLeituras("ModFrete", &StrToModFrete, {{"5", mfContaRemetente, false}, {"9", mfSemFrete, true}});
  confereLeituras("TipoAto", &StrToTipoAto, {{"09", tacNenhum, false}, {"08", tacTermoAcordo, true}});
  confereLeituras("IndIEDest", &StrToIndIEDest, {{"3", iieContribuinte, false}, {"9", iieNaoContribuinte, true}});

  EXPECT_EQ(IndIntermedToStr(iinNenhum), "");
  EXPECT_EQ(TipoViaTranspToStr(tvtPorReboque), "13");
  // The code is "0" although tovOutros is the end of the walk over TpOp further down.
  EXPECT_EQ(TpOpToStr(tovOutros), "0");
  // The wording depends on the layout version: code 1 is "DEST/REM" in 3.10 and "DESTINATARIO" in
  // 4.00. Code 9 reads the same in all four versions.
  EXPECT_EQ(ModFreteToDescStr(mfContaDestinatario, ve310), "1 - DEST/REM");
  EXPECT_EQ(ModFreteToDescStr(mfContaDestinatario, ve400), "1 - DESTINATARIO");
  EXPECT_EQ(ModFreteToDescStr(mfContaRemetente, ve200), "0 - EMITENTE");
  for (TdfeVersaoDF v : {ve200, ve300, ve310, ve400}) EXPECT_EQ(ModFreteToDescStr(mfSemFrete, v), "9 - SEM FRETE");
  EXPECT_EQ(TpOpToDescStr(tovVendaConcessionaria), "1-VENDA CONCESSIONÁRIA");
  EXPECT_EQ(CondVeicToDescStr(cveSemiAcabado), "3-SEMI-ACABADO");
  EXPECT_EQ(TipoArmaToDescStr(tarUsoRestrito), "1-USO RESTRITO");

  // These functions take the raw number from the note. A known one gives "9-OUTRAS"; an unknown
  // one is put before the message without a dash, as in "5NÃO DEFINIDO", and a negative number
  // keeps its sign.
  EXPECT_EQ(TpRestToDescStr(5), "5NÃO DEFINIDO");
  EXPECT_EQ(TpRestToDescStr(9), "9-OUTRAS");
  EXPECT_EQ(TpRestToDescStr(-1), "-1NÃO DEFINIDO");
  // Known species are padded to two digits, so 5 gives "05-TRAÇÃO", while the unknown 8 is shown
  // as it came.
  EXPECT_EQ(EspVeicToDescStr(5), "05-TRAÇÃO");
  EXPECT_EQ(EspVeicToDescStr(8), "8NÃO DEFINIDA");
  EXPECT_EQ(TpVeicToDescStr(26), "26-MOTOR-CASA");
  EXPECT_EQ(TpVeicToDescStr(0), "0NÃO DEFINIDO");
  // Colour and fuel codes are compared as text, so letters are possible input and are repeated
  // before the message.
  EXPECT_EQ(CorDENATRANToDescStr("07"), "07-GRENÁ");
  EXPECT_EQ(CorDENATRANToDescStr("AZ"), "AZNÃO DEFINIDA");
  EXPECT_EQ(TpCombToDescStr("18"), "18-GASOLINA/ELÉTRICO");
  EXPECT_EQ(TpCombToDescStr("0"), "0NÃO DEFINIDO");
  EXPECT_EQ(VINToDescStr("R"), "R-REMARCADO");
  EXPECT_EQ(VINToDescStr("N"), "N-NORMAL");
  // The letter is case-sensitive, and unlike the functions above this one leaves the unknown code
  // out of its message.
  EXPECT_EQ(VINToDescStr("r"), "NÃO DEFINIDA");

  confereIdaEVolta("FinNFe", &FinNFeToStr, &StrToFinNFe, fnDevolucao);
  confereIdaEVolta("TpNF", &TpNFToStr, &StrToTpNF, tnfSaida);
  confereIdaEVolta("IndIntermed", &IndIntermedToStr, &StrToIndIntermed, iinComIntermediador);
  confereIdaEVolta("IndIEDest", &IndIEDestToStr, &StrToIndIEDest, iieNaoContribuinte);
  confereIdaEVolta("IndEscala", &IndEscalaToStr, &StrToIndEscala, iesNenhum);
  confereIdaEVolta("ViaTransp", &TipoViaTranspToStr, &StrToTipoViaTransp, tvtPorReboque);
  confereIdaEVolta("Intermedio", &TipoIntermedioToStr, &StrToTipoIntermedio, timEncomenda);
  confereIdaEVolta("SomaPISST", &IndSomaPISSTToStr, &StrToIndSomaPISST, ispSoma);
  confereIdaEVolta("SomaCOFINSST", &IndSomaCOFINSSTToStr, &StrToIndSomaCOFINSST, iscSoma);
  confereIdaEVolta("TipoAto", &TipoAtoToStr, &StrToTipoAto, tacAutorizacaoEspecifica);
  confereIdaEVolta("ModFrete", &ModFreteToStr, &StrToModFrete, mfSemFrete);
  confereIdaEVolta("TpOp", &TpOpToStr, &StrToTpOp, tovOutros);
  confereIdaEVolta("CondVeic", &CondVeicToStr, &StrToCondVeic, cveSemiAcabado);
  confereIdaEVolta("TipoArma", &TipoArmaToStr, &StrToTipoArma, tarUsoRestrito);
}

TEST(Conversao, ServicosVersoesEModelos) {
  // Service names ignore case. "RecepcaoEvento" belongs to two layouts, and reading it gives the
  // AN one; both layouts write that same name, as checked below.
  confereLeituras("Servico", &ServicoToLayOut,
                  {{"nfestatusservico", loNfeStatusServico, true},
                   {"RecepcaoEvento", loRecepcaoEventoAN, true},
                   {"Outro", loNfeRecepcao, false}});
  // The version text has to match in full: "4.0" is not taken for 4.00 and falls back to ve200.
  confereLeituras("VersaoDF", &StrToVersaoDF, {{"4.0", ve200, false}, {"3.10", ve310, true}});
  confereLeituras("ModeloDF", &StrToModeloDF, {{"57", moNFe, false}, {"65", moNFCe, true}});

  // Follows the whole chain from service name to layout, schema and schema text. The flag is not
  // looked at, because a wrong layout would show in the final text.
  auto schemaDoServico = [](const char* servico) {
    bool ok = false;
    return SchemaNFeToStr(LayOutToSchema(ServicoToLayOut(ok, servico)));
  };
  EXPECT_EQ(schemaDoServico("NfeAutorizacao"), "Nfe");
  EXPECT_EQ(schemaDoServico("NfeRetAutorizacao"), "retEnviNFe");
  EXPECT_EQ(schemaDoServico("RecepcaoEvento"), "envEvento");
  EXPECT_EQ(SchemaNFeToStr(schErro), "Erro");
  EXPECT_EQ(SchemaNFeToStr(schconsStatServ), "consStatServ");
  EXPECT_EQ(LayOutToServico(loRecepcaoEventoUF), "RecepcaoEvento");
  EXPECT_EQ(LayOutToServico(loRecepcaoEventoAN), "RecepcaoEvento");
  // A number cast to the layout type that has no schema gives schErro.
  EXPECT_EQ(LayOutToSchema(static_cast<TdfeLayOut>(17)), schErro);
  // Only event schemas have a text here, an "e" followed by the event code, as in "e110111" for
  // the cancellation. Other schemas give an empty text.
  EXPECT_EQ(SchemaEventoToStr(schNfe), "");
  EXPECT_EQ(SchemaEventoToStr(schcancNFe), "e110111");
  EXPECT_EQ(SchemaEventoToStr(schAtorInteressadoNFe), "e110150");
  EXPECT_EQ(ModeloDFToPrefixo(moNFe), "NFe");
  EXPECT_EQ(ModeloDFToPrefixo(moNFCe), "NFCe");
  EXPECT_EQ(VersaoDFToDbl(ve310), 3.1);
  // The text of a QR code version is the short "2", while its number is a double, with 0 for
  // veqr000.
  EXPECT_EQ(VersaoQrCodeToStr(veqr200), "2");
  EXPECT_EQ(VersaoQrCodeToDbl(veqr000), 0);
  EXPECT_EQ(VersaoQrCodeToDbl(veqr100), 1.0);

  struct Faixa {
    double numero;
    TdfeVersaoDF versao;
  };
  // A number takes the highest version that is not above it: 3.05 gives 3.00 and 3.99 gives 3.10.
  // Anything below 3 ends at 2.00, zero and negatives included, and anything above 4 stays at
  // 4.00. The lower edge belongs to the range, so 3.1 is already ve310.
  for (const Faixa& f :
       {Faixa{2.5, ve200}, Faixa{0, ve200}, Faixa{-1, ve200}, Faixa{3.0, ve300}, Faixa{3.05, ve300}, Faixa{3.1, ve310},
        Faixa{QStringLiteral("3.10").toDouble(), ve310}, Faixa{3.99, ve310}, Faixa{4.0, ve400}, Faixa{5.0, ve400}}) {
    // Starting from false shows that the function sets the flag itself, even for 0 and -1.
    bool ok = false;
    EXPECT_EQ(DblToVersaoDF(ok, f.numero), f.versao) << f.numero;
    EXPECT_TRUE(ok);
  }
}

TEST(Conversao, Eventos) {
  EXPECT_EQ(TpEventoToStr(teCCe), "110110");
  EXPECT_EQ(TpEventoToStr(teCancelamento), "110111");
  EXPECT_EQ(TpEventoToStr(teManifDestCiencia), "210210");
  EXPECT_EQ(TpEventoToStr(teNaoMapeado), "-99999");
  EXPECT_EQ(TpEventoToStr(teCTeAutorizado), "000000");
  // Two events share the code 110112, so the code alone does not identify an event. Reading it
  // back needs the document family, which StrToTpEventoDFe takes as its last argument.
  EXPECT_EQ(TpEventoToStr(teEncerramento), "110112");
  EXPECT_EQ(TpEventoToStr(teCancelamentoPorSubstituicao), "110112");
  EXPECT_EQ(TpEventoToStr(teAlteracaoPagtoServMDFe), "110118");
  EXPECT_EQ(TpEventoToStr(teGTV), "110170");

  EXPECT_EQ(TpEventoToDescStr(teCCe), "CCe");
  // Some descriptions are the name of the enumeration value itself, prefix included, and others
  // are a shorter word; some events have none and give an empty text.
  EXPECT_EQ(TpEventoToDescStr(teComprEntregaNFe), "teComprEntregaNFe");
  EXPECT_EQ(TpEventoToDescStr(teComprEntregaCTe), "teComprEntregaCTe");
  EXPECT_EQ(TpEventoToDescStr(teCECTe), "");
  EXPECT_EQ(TpEventoToDescStr(teExcessoBagagem), "ExcessoBagagem");
  int semNome = 0;
  for (int i = 0; i <= teAlteracaoPagtoServMDFe; ++i)
    if (TpEventoToDescStr(static_cast<TdfeTpEvento>(i)).isEmpty()) ++semNome;
  // The count covers values up to teAlteracaoPagtoServMDFe. Adding an event without a description,
  // or giving one to an event that lacks it, changes the number and has to be matched here.
  EXPECT_EQ(semNome, 9);

  // teNaoMapeado comes back with both flags: "-99999" is its own code and therefore known, while
  // "110113" is not a code of this family.
  confereLeituras("TpEventoNFe", &StrToTpEventoNFe,
                  {{"110112", teCancelamentoPorSubstituicao, true},
                   {"110113", teNaoMapeado, false},
                   {"-99999", teNaoMapeado, true},
                   {"610601", teCTeCancelado, true}});

  confereLeituras("TipoAutor", &StrToTipoAutor, {{"4", tatEmpresaEmitente, false}, {"9", tatOutrosOrgaos, true}});
  confereLeituras("SituacaoDFe", &StrToSituacaoDFe, {{"4", sdfCodigo4, true}, {"5", sdfAutorizada, false}});
  EXPECT_EQ(TipoAutorToStr(tatOutrosOrgaos), "9");
  confereIdaEVolta("IndOp", &IndOpToStr, &StrToIndOp, iocRevogaCSC);
  confereIdaEVolta("Autorizacao", &AutorizacaoToStr, &StrToAutorizacao, auPermite);
}

namespace {
// Accepts any code and returns teGTV, so that result in the test below shows that this converter
// was the one called.
TdfeTpEvento conversorFalso(bool& ok, const QString&) {
  ok = true;
  return teGTV;
}
}  // namespace

TEST(Conversao, RegistroDeConversoresDeEvento) {
  // NF-e is in place from the start; a second registration under the same name
  // (any case) changes nothing.
  RegistrarConversorTpEventoDFe(&conversorFalso, "nfe");
  bool ok = false;
  // Had the second registration replaced the first, this would give teGTV.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "nfe"), teCancelamento);
  EXPECT_TRUE(ok);

  RegistrarConversorTpEventoDFe(&conversorFalso, "TesteDFe");
  ok = false;
  // The name was registered as "TesteDFe" and is found as "testedfe", so the search ignores case
  // as the registration does.
  EXPECT_EQ(StrToTpEventoDFe(ok, "qualquer", "testedfe"), teGTV);
  EXPECT_TRUE(ok);

  // Without a converter for the family the flag is not touched, so a caller has to set it
  // beforehand and cannot take true as proof of a known code.
  ok = true;
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "SemConversor"), teNaoMapeado);
  EXPECT_TRUE(ok);  // left as the caller set it
}

// The CT-e and MDF-e families read their own codes from the start: the same
// code names another event in each family, and each event read writes the code
// it was read from.
TEST(Conversao, EventosDoCTeEDoMDFeRegistrados) {
  struct Caso {
    const char *familia, *codigo;
    TdfeTpEvento tipo;
    bool ok;
  };
  for (const Caso& c : {Caso{"CTe", "110180", teCECTe, true}, Caso{"CTe", "110181", teCancCECTe, true},
                        Caso{"CTe", "610110", tePrestDesacordo, true}, Caso{"CTe", "240140", teCTeSubstituicao, true},
                        Caso{"CTe", "110112", teNaoMapeado, false}, Caso{"MDFe", "110112", teEncerramento, true},
                        Caso{"MDFe", "110115", teInclusaoDFeMDFe, true}, Caso{"MDFe", "110117", teConfirmaServMDFe, true},
                        Caso{"mdfe", "110118", teAlteracaoPagtoServMDFe, true}, Caso{"MDFe", "110110", teNaoMapeado, false},
                        Caso{"NFe", "110112", teCancelamentoPorSubstituicao, true}}) {
    SCOPED_TRACE(std::string(c.familia) + " " + c.codigo);
    bool ok = !c.ok;
    EXPECT_EQ(StrToTpEventoDFe(ok, c.codigo, c.familia), c.tipo);
    EXPECT_EQ(ok, c.ok);
    // Unknown codes are left out because teNaoMapeado writes "-99999" and not the code that was
    // read.
    if (c.ok) EXPECT_EQ(TpEventoToStr(c.tipo), c.codigo);
  }
}

TEST(Conversao, SchemaDFe) {
  // The version and extension from the underscore on are dropped and "sch" is put in front:
  // "procNFe_v4.00.xsd" becomes "schprocNFe". A name that already has the prefix is accepted too,
  // and case is ignored.
  EXPECT_EQ(StrToSchemaDFe("procNFe_v4.00.xsd"), schprocNFe);
  EXPECT_EQ(StrToSchemaDFe("resNFe_v1.01.xsd"), schresNFe);
  EXPECT_EQ(StrToSchemaDFe("procEventoNFe_v1.00.xsd"), schprocEventoNFe);
  EXPECT_EQ(StrToSchemaDFe("schresEvento"), schresEvento);
  EXPECT_EQ(StrToSchemaDFe("RESNFE"), schresNFe);
  try {
    // There is no flag to report an unknown schema, so the call throws. The message quotes the
    // name after cutting and prefixing, "schresXYZ", and not the file name passed in.
    StrToSchemaDFe("resXYZ_v1.00.xsd");
    FAIL() << "esperava exceção";
  } catch (const EKvConversaoSchema& e) {
    EXPECT_EQ(e.mensagem(), "\"schresXYZ\" não é um valor TSchemaDFe válido.");
  }
}

TEST(Conversao, DocumentosDeTransporte) {
  confereLeituras("TpModal", &StrToTpModal, {{"1", tmRodoviario, false}, {"06", tmMultimodal, true}});
  // An empty code is unknown and comes back as isnSim, so ignoring the flag would turn a missing
  // answer into a yes.
  confereLeituras("SimNao", &StrToIndicadorSimNao, {{"0", isnNao, true}, {"", isnSim, false}});
  confereLeituras("UnidTransp", &StrToUnidTransp, {{"8", utRodoTracao, false}, {"7", utOutros, true}});
  EXPECT_EQ(UnidadeMedidaToDescStr(umUnidade), "UND");
  // Numbers outside the enumeration are handled table by table: the unit of measure gives "NÃO
  // DEFINIDO", while the transport mode below gives an empty text.
  EXPECT_EQ(UnidadeMedidaToDescStr(static_cast<TdfeUnidadeMedida>(9)), "NÃO DEFINIDO");
  EXPECT_EQ(UnidadeMedidaToStr(umUnidade), "03");
  EXPECT_EQ(TpModalToDescStr(tmAereo), "AÉREO");
  EXPECT_EQ(TpModalToDescStr(static_cast<TdfeTipoModal>(9)), "");
  confereIdaEVolta("UnidTransp", &UnidTranspToStr, &StrToUnidTransp, utOutros);
  confereIdaEVolta("UnidCarga", &UnidCargaToStr, &StrToUnidCarga, ucOutros);
  confereIdaEVolta("TipoProp", &TipoProprietarioToStr, &StrToTipoProprietario, tprOutros);
  confereIdaEVolta("UnidMed", &UnidadeMedidaToStr, &StrToUnidadeMedida, umMMBTU);
  confereIdaEVolta("TpModal", &TpModalToStr, &StrToTpModal, tmMultimodal);
  confereIdaEVolta("TipoNav", &TipoNavegacaoToStr, &StrToTipoNavegacao, tnaCabotagem);
  confereIdaEVolta("SimNao", &IndicadorSimNaoToStr, &StrToIndicadorSimNao, isnNao);
}
