#pragma once
// Conversions between the enumerations of the fiscal document models and the short
// text codes that the national fiscal document standards write in the XML.
//
// Every enumeration has a pair of routines: XxxToStr gives the code of a value and
// StrToXxx gives the value of a code and sets ok when the code is in the list.
// The matching rules are those of StrToEnumerado/EnumeradoToStr below: codes are
// compared ignoring letter case and without trimming, the whole list is scanned and
// the last match wins; a code outside the list gives ok = false and the value of the
// list's first entry; a value outside the list gives the empty text.
//
// Every routine here is stateless (constant tables) except the tpEvento converter
// registry, which is filled at start-up and only read afterwards.
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

// ---------------------------------------------------------------------------------
// Generic mechanism
// ---------------------------------------------------------------------------------
namespace kvconv {
bool codigoIgual(const QString& codigo, const char* candidato);
}

// Code to value: the codes and the values are parallel lists of the same length.
template <typename E>
E StrToEnumerado(bool& ok, const QString& s, std::initializer_list<const char*> codigos,
                 std::initializer_list<E> valores) {
  const E* valor = valores.begin();
  const E* achado = nullptr;
  for (const char* c : codigos) {
    if (valor == valores.end()) break;
    if (kvconv::codigoIgual(s, c)) achado = valor;
    ++valor;
  }
  ok = achado != nullptr;
  if (ok) return *achado;
  return valores.size() > 0 ? *valores.begin() : E{};
}

// Value to code: the code of the last entry holding the value; empty when none does.
template <typename E>
QString EnumeradoToStr(E t, std::initializer_list<const char*> codigos, std::initializer_list<E> valores) {
  QString r;
  const char* const* codigo = codigos.begin();
  for (E v : valores) {
    if (codigo == codigos.end()) break;
    if (v == t) r = QString::fromUtf8(*codigo);
    ++codigo;
  }
  return r;
}

// By position: the table holds one code per value, in declaration order.
template <typename E>
QString EnumeradoToStrIndice(E t, std::initializer_list<const char*> codigos) {
  const auto i = static_cast<size_t>(t);
  if (i >= codigos.size()) return QString();
  return QString::fromUtf8(codigos.begin()[i]);
}

// ---------------------------------------------------------------------------------
// State codes (IBGE)
// ---------------------------------------------------------------------------------
// Two-letter abbreviation (exact case) to code; -1 when not in the table.
int UFtoCUF(const QString& UF);
// Code to abbreviation; empty when not in the table.
QString CUFtoUF(int CUF);

// ---------------------------------------------------------------------------------
// Identification enumerations
// ---------------------------------------------------------------------------------
enum TdfeIndicadorPagamento : uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
enum TdfeTipoImpressao : uint8_t { tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica };
enum TdfeTipoEmissao : uint8_t {
  teNormal,
  teContingencia,
  teSCAN,
  teDPEC,
  teFSDA,
  teSVCAN,
  teSVCRS,
  teSVCSP,
  teOffLine
};
enum TdfeTipoAmbiente : uint8_t { taProducao, taHomologacao };
enum TdfeProcessoEmissao : uint8_t {
  peAplicativoContribuinte,
  peAvulsaFisco,
  peAvulsaContribuinte,
  peContribuinteAplicativoFisco
};
enum TdfeDestinoOperacao : uint8_t { doInterna, doInterestadual, doExterior };
enum TdfeConsumidorFinal : uint8_t { cfNao, cfConsumidorFinal };
enum TdfePresencaComprador : uint8_t {
  pcNao,
  pcPresencial,
  pcInternet,
  pcTeleatendimento,
  pcEntregaDomicilio,
  pcPresencialForaEstabelecimento,
  pcOutros
};
enum TdfeECFModRef : uint8_t { ecfVazio, ecf2B, ecf2C, ecf2D };
enum TdfeIndicadorProcesso : uint8_t { iprSEFAZ, iprJusticaFederal, iprJusticaEstadual, iprSecexRFB, iprOutros };
enum TdfeIndicadorTotal : uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
enum TdfeModeloNF : uint8_t { mnfAvulsa, mnfProdutor };
enum TdfeTipoRodado : uint8_t { trNaoAplicavel, trTruck, trToco, trCavaloMecanico, trVAN, trUtilitario, trOutros };
enum TdfeTipoCarroceria : uint8_t { tcNaoAplicavel, tcAberta, tcFechada, tcGraneleira, tcPortaContainer, tcSider };

QString IndpagToStr(TdfeIndicadorPagamento t);
TdfeIndicadorPagamento StrToIndpag(bool& ok, const QString& s);
QString TpImpToStr(TdfeTipoImpressao t);
TdfeTipoImpressao StrToTpImp(bool& ok, const QString& s);
QString TpEmisToStr(TdfeTipoEmissao t);
TdfeTipoEmissao StrToTpEmis(bool& ok, const QString& s);
QString TpAmbToStr(TdfeTipoAmbiente t);
TdfeTipoAmbiente StrToTpAmb(bool& ok, const QString& s);
QString ProcEmiToStr(TdfeProcessoEmissao t);
TdfeProcessoEmissao StrToProcEmi(bool& ok, const QString& s);
QString DestinoOperacaoToStr(TdfeDestinoOperacao t);
TdfeDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s);
QString ConsumidorFinalToStr(TdfeConsumidorFinal t);
TdfeConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s);
QString PresencaCompradorToStr(TdfePresencaComprador t);
TdfePresencaComprador StrToPresencaComprador(bool& ok, const QString& s);
QString ECFModRefToStr(TdfeECFModRef t);
TdfeECFModRef StrToECFModRef(bool& ok, const QString& s);
QString IndProcToStr(TdfeIndicadorProcesso t);
TdfeIndicadorProcesso StrToIndProc(bool& ok, const QString& s);
QString IndProcToDescStr(TdfeIndicadorProcesso t);
QString IndTotToStr(TdfeIndicadorTotal t);
TdfeIndicadorTotal StrToIndTot(bool& ok, const QString& s);
QString ModeloNFToStr(TdfeModeloNF t);
TdfeModeloNF StrToModeloNF(bool& ok, const QString& s);
QString TpRodToStr(TdfeTipoRodado t);
TdfeTipoRodado StrToTpRod(bool& ok, const QString& s);
QString TpCarToStr(TdfeTipoCarroceria t);
TdfeTipoCarroceria StrToTpCar(bool& ok, const QString& s);

// ---------------------------------------------------------------------------------
// Tax situations
// ---------------------------------------------------------------------------------
enum TdfeOrigemMercadoria : uint8_t {
  oeNacional,
  oeEstrangeiraImportacaoDireta,
  oeEstrangeiraAdquiridaBrasil,
  oeNacionalConteudoImportacaoSuperior40,
  oeNacionalProcessosBasicos,
  oeNacionalConteudoImportacaoInferiorIgual40,
  oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar,
  oeNacionalConteudoImportacaoSuperior70,
  oeCodigo9,
  oeVazio
};
enum TdfeCSOSNIcms : uint8_t {
  csnVazio,
  csn101,
  csn102,
  csn103,
  csn201,
  csn202,
  csn203,
  csn300,
  csn400,
  csn500,
  csn900
};
enum TdfeCSTIcms : uint8_t {
  cst00,
  cst10,
  cst20,
  cst30,
  cst40,
  cst41,
  cst45,
  cst50,
  cst51,
  cst60,
  cst70,
  cst80,
  cst81,
  cst90,
  cstPart10,
  cstPart90,
  cstRep41,
  cstVazio,
  cstICMSOutraUF,
  cstICMSSN,
  cstRep60
};
enum TdfeDeterminacaoBaseIcms : uint8_t {
  dbiMargemValorAgregado,
  dbiPauta,
  dbiPrecoTabelado,
  dbiValorOperacao,
  dbiNenhum
};
enum TdfeDeterminacaoBaseIcmsST : uint8_t {
  dbisPrecoTabelado,
  dbisListaNegativa,
  dbisListaPositiva,
  dbisListaNeutra,
  dbisMargemValorAgregado,
  dbisPauta,
  dbisValorOperacao
};
enum TdfeMotivoDesoneracaoICMS : uint8_t {
  mdiTaxi,
  mdiDeficienteFisico,
  mdiProdutorAgropecuario,
  mdiFrotistaLocadora,
  mdiDiplomaticoConsular,
  mdiAmazoniaLivreComercio,
  mdiSuframa,
  mdiVendaOrgaoPublico,
  mdiOutros,
  mdiDeficienteCondutor,
  mdiDeficienteNaoCondutor,
  mdiOrgaoFomento,
  mdiOlimpiadaRio2016,
  mdiSolicitadoFisco
};
enum TdfeCSTIpi : uint8_t {
  ipi00,
  ipi49,
  ipi50,
  ipi99,
  ipi01,
  ipi02,
  ipi03,
  ipi04,
  ipi05,
  ipi51,
  ipi52,
  ipi53,
  ipi54,
  ipi55
};
enum TdfeCSTPis : uint8_t {
  pis01,
  pis02,
  pis03,
  pis04,
  pis05,
  pis06,
  pis07,
  pis08,
  pis09,
  pis49,
  pis50,
  pis51,
  pis52,
  pis53,
  pis54,
  pis55,
  pis56,
  pis60,
  pis61,
  pis62,
  pis63,
  pis64,
  pis65,
  pis66,
  pis67,
  pis70,
  pis71,
  pis72,
  pis73,
  pis74,
  pis75,
  pis98,
  pis99
};
enum TdfeCSTCofins : uint8_t {
  cof01,
  cof02,
  cof03,
  cof04,
  cof05,
  cof06,
  cof07,
  cof08,
  cof09,
  cof49,
  cof50,
  cof51,
  cof52,
  cof53,
  cof54,
  cof55,
  cof56,
  cof60,
  cof61,
  cof62,
  cof63,
  cof64,
  cof65,
  cof66,
  cof67,
  cof70,
  cof71,
  cof72,
  cof73,
  cof74,
  cof75,
  cof98,
  cof99
};
enum TdfeCRT : uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal };
enum TdfeISSQNcSitTrib : uint8_t { stiVazio, stiNormal, stiRetida, stiSubstituta, stiIsenta };

QString OrigToStr(TdfeOrigemMercadoria t);
TdfeOrigemMercadoria StrToOrig(bool& ok, const QString& s);
QString CSOSNIcmsToStr(TdfeCSOSNIcms t);
TdfeCSOSNIcms StrToCSOSNIcms(bool& ok, const QString& s);
// Suffix of the ICMSSN group ("102" for 102, 103, 300 and 400 ...).
QString CSOSNIcmsToGrupo(TdfeCSOSNIcms t);
// Field-ID position of the ICMSSN group ("10c" ... "10h").
QString CSOSNIcmsToTagPos(TdfeCSOSNIcms t);
// The CST written in the XML: the partition, repass and other-state values write the plain CST.
QString CSTICMSToStr(TdfeCSTIcms t);
// Reads the plain CSTs and the own codes "10part", "90part", "41rep", "60rep" and "91".
TdfeCSTIcms StrToCSTICMS(bool& ok, const QString& s);
// Field-ID position of the item's ICMS group ("02" for ICMS00 ... "10b" for ICMSST).
QString CSTICMSToTagPos(TdfeCSTIcms t);
QString CSTICMSToDescStr(TdfeCSTIcms t);
QString ModBCToStr(TdfeDeterminacaoBaseIcms t);
TdfeDeterminacaoBaseIcms StrToModBC(bool& ok, const QString& s);
QString ModBCSTToStr(TdfeDeterminacaoBaseIcmsST t);
TdfeDeterminacaoBaseIcmsST StrToModBCST(bool& ok, const QString& s);
QString MotDesICMSToStr(TdfeMotivoDesoneracaoICMS t);
TdfeMotivoDesoneracaoICMS StrToMotDesICMS(bool& ok, const QString& s);
QString CSTIPIToStr(TdfeCSTIpi t);
TdfeCSTIpi StrToCSTIPI(bool& ok, const QString& s);
QString CSTPISToStr(TdfeCSTPis t);
TdfeCSTPis StrToCSTPIS(bool& ok, const QString& s);
QString CSTCOFINSToStr(TdfeCSTCofins t);
TdfeCSTCofins StrToCSTCOFINS(bool& ok, const QString& s);
QString CRTToStr(TdfeCRT t);
TdfeCRT StrToCRT(bool& ok, const QString& s);
QString ISSQNcSitTribToStr(TdfeISSQNcSitTrib t);
TdfeISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s);

// ---------------------------------------------------------------------------------
// Payment, CF-e and ISSQN
// ---------------------------------------------------------------------------------
enum TdfeFormaPagamento : uint8_t {
  fpDinheiro,
  fpCheque,
  fpCartaoDeCredito,
  fpCartaoDeDebito,
  fpCreditoLoja,
  fpValeAlimentacao,
  fpValeRefeicao,
  fpValePresente,
  fpValeCombustivel,
  fpDuplicataMercantil,
  fpBoletoBancario,
  fpDepositoBancario,
  fpPagamentoInstantaneo,
  fpTransferenciaBancaria,
  fpProgramaFidelidade,
  fpSemPagamento,
  fpRegimeEspecialNFF,
  fpOutro
};
enum TdfeBandeiraCartao : uint8_t {
  bcVisa,
  bcMasterCard,
  bcAmericanExpress,
  bcSorocred,
  bcDinersClub,
  bcElo,
  bcHipercard,
  bcAura,
  bcCabal,
  bcAlelo,
  bcBanesCard,
  bcCalCard,
  bcCredz,
  bcDiscover,
  bcGoodCard,
  bcGreenCard,
  bcHiper,
  bcJcB,
  bcMais,
  bcMaxVan,
  bcPolicard,
  bcRedeCompras,
  bcSodexo,
  bcValeCard,
  bcVerocheque,
  bcVR,
  bcTicket,
  bcOutros,
  bcNenhuma = 255
};
enum TdfeTipoIntegracao : uint8_t { tinNenhum, tinIntegrado, tinNaoIntegrado };
enum TdfeCodigoMP : uint8_t {
  mpDinheiro,
  mpCheque,
  mpCartaoDeCredito,
  mpCartaoDeDebito,
  mpCreditoLoja,
  mpValeAlimentacao,
  mpValeRefeicao,
  mpValePresente,
  mpValeCombustivel,
  mpBoletoBancario,
  mpDepositoBancario,
  mpPagamentoInstantaneo,
  mpTransferenciaBancaria,
  mpProgramaDeFidelidade,
  mpSemPagamento,
  mpOutros
};
enum TdfeRegTrib : uint8_t { RTSimplesNacional, RTRegimeNormal };
enum TdfeRegTribISSQN : uint8_t {
  RTISSMicroempresaMunicipal,
  RTISSEstimativa,
  RTISSSociedadeProfissionais,
  RTISSCooperativa,
  RTISSMEI,
  RTISSMEEPP,
  RTISSNenhum
};
enum TdfeindRatISSQN : uint8_t { irSim, irNao };
enum TdfeIndRegra : uint8_t { irgArredondamento, irgTruncamento };
enum TdfeIndIncentivo : uint8_t { iicSim, iicNao };
enum TdfeIndISS : uint8_t {
  iisExigivel,
  iisNaoIncidencia,
  iisIsencao,
  iisExportacao,
  iisImunidade,
  iisSuspensaDecisaoJudicial,
  iisSuspensaProcessoAdministrativo
};

QString FormaPagamentoToStr(TdfeFormaPagamento t);
TdfeFormaPagamento StrToFormaPagamento(bool& ok, const QString& s);
// xPag for fpOutro when it is not empty; else the description of the form.
QString FormaPagamentoToDescStr(TdfeFormaPagamento t, const QString& xPag);
QString BandeiraCartaoToStr(TdfeBandeiraCartao t);
TdfeBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s);
QString BandeiraCartaoToDescStr(TdfeBandeiraCartao t);
QString TpIntegraToStr(TdfeTipoIntegracao t);
TdfeTipoIntegracao StrToTpIntegra(bool& ok, const QString& s);
QString CodigoMPToStr(TdfeCodigoMP t);
TdfeCodigoMP StrToCodigoMP(bool& ok, const QString& s);
QString CodigoMPToDescStr(TdfeCodigoMP t);
QString RegTribToStr(TdfeRegTrib t);
TdfeRegTrib StrToRegTrib(bool& ok, const QString& s);
QString RegTribISSQNToStr(TdfeRegTribISSQN t);
TdfeRegTribISSQN StrToRegTribISSQN(bool& ok, const QString& s);
QString IndRatISSQNToStr(TdfeindRatISSQN t);
TdfeindRatISSQN StrToIndRatISSQN(bool& ok, const QString& s);
QString IndRegraToStr(TdfeIndRegra t);
TdfeIndRegra StrToIndRegra(bool& ok, const QString& s);
QString IndIncentivoToStr(TdfeIndIncentivo t);
TdfeIndIncentivo StrToIndIncentivo(bool& ok, const QString& s);
QString IndISSToStr(TdfeIndISS t);
TdfeIndISS StrToIndISS(bool& ok, const QString& s);

// ---------------------------------------------------------------------------------
// Event types
// ---------------------------------------------------------------------------------
enum TdfeTpEvento : uint8_t {
  teNaoMapeado,
  teCCe,
  teCancelamento,
  teManifDestConfirmacao,
  teManifDestCiencia,
  teManifDestDesconhecimento,
  teManifDestOperNaoRealizada,
  teEncerramento,
  teEPEC,
  teInclusaoCondutor,
  teMultiModal,
  teRegistroPassagem,
  teRegistroPassagemBRId,
  teEPECNFe,
  teRegistroCTe,
  teRegistroPassagemNFeCancelado,
  teRegistroPassagemNFeRFID,
  teCTeCancelado,
  teMDFeCancelado,
  teVistoriaSuframa,
  tePedProrrog1,
  tePedProrrog2,
  teCanPedProrrog1,
  teCanPedProrrog2,
  teEventoFiscoPP1,
  teEventoFiscoPP2,
  teEventoFiscoCPP1,
  teEventoFiscoCPP2,
  teRegistroPassagemNFe,
  teConfInternalizacao,
  teCTeAutorizado,
  teMDFeAutorizado,
  tePrestDesacordo,
  teGTV,
  teMDFeAutorizado2,
  teNaoEmbarque,
  teMDFeCancelado2,
  teMDFeAutorizadoComCTe,
  teRegPasNfeProMDFe,
  teRegPasNfeProMDFeCte,
  teRegPasAutMDFeComCte,
  teCancelamentoMDFeAutComCTe,
  teAverbacaoExportacao,
  teAutCteComplementar,
  teCancCteComplementar,
  teCTeSubstituicao,
  teCTeAnulacao,
  teLiberacaoEPEC,
  teLiberacaoPrazoCanc,
  teAutorizadoRedespacho,
  teAutorizadoRedespIntermed,
  teAutorizadoSubcontratacao,
  teAutorizadoServMultimodal,
  teCancelamentoPorSubstituicao,
  teAlteracaoPoltrona,
  teCECTe,
  teCancCECTe,
  teInclusaoDFeMDFe,
  teCTeSubstituicao2,
  teCTeAnulacao2,
  teLiberacaoPrazoCanc2,
  tePagtoOperMDFe,
  teExcessoBagagem,
  teEncerramentoFisco,
  teComprEntregaNFe,
  teCancComprEntregaNFe,
  teAtorInteressadoNFe,
  teComprEntregaCTe,
  teCancComprEntregaCTe,
  teConfirmaServMDFe,
  teAlteracaoPagtoServMDFe
};

// The six-digit tpEvento code of the value ("-99999" for teNaoMapeado).
QString TpEventoToStr(TdfeTpEvento t);
// Short name of the event type (a folder name); empty for the nine values without one.
QString TpEventoToDescStr(TdfeTpEvento t);

// Converter of tpEvento codes of one document family (StrTo contract).
using TStrToTpEventoDFe = TdfeTpEvento (*)(bool& ok, const QString& s);
// The tpEvento codes of CT-e and of MDF-e documents (StrTo contract: a code
// outside the family's list gives ok false and teNaoMapeado).
TdfeTpEvento StrToTpEventoCTe(bool& ok, const QString& s);
TdfeTpEvento StrToTpEventoMDFe(bool& ok, const QString& s);
// Registers the converter of a document family under its name (case-insensitive);
// the first registration of a name wins. The NF-e, CT-e and MDF-e converters are
// registered as "NFe", "CTe" and "MDFe" before any lookup. Registration belongs to start-up: the registry is only read afterwards.
void RegistrarConversorTpEventoDFe(TStrToTpEventoDFe conversor, const QString& nomeDFe);
// Converts with the converter registered under the name; without one, teNaoMapeado
// and ok untouched.
TdfeTpEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& nomeDFe);

// ---------------------------------------------------------------------------------
// Distribution service, events and CSC administration
// ---------------------------------------------------------------------------------
enum TSchemaDFe : uint8_t {
  schresNFe,
  schresEvento,
  schprocNFe,
  schprocEventoNFe,
  schresCTe,
  schprocCTe,
  schprocCTeOS,
  schprocEventoCTe,
  schresMDFe,
  schprocMDFe,
  schprocEventoMDFe,
  schresBPe,
  schprocBPe,
  schprocEventoBPe,
  schprocGTVe
};
enum TdfeSituacaoDFe : uint8_t { sdfAutorizada, sdfDenegada, sdfCancelada, sdfCodigo4 };
enum TdfeTipoAutor : uint8_t {
  tatEmpresaEmitente,
  tatEmpresaDestinataria,
  tatEmpresa,
  tatFisco,
  tatRFB,
  tatOutrosOrgaos
};
enum TdfeIndOperacaoCSC : uint8_t { iocConsultaCSC, iocNovoCSC, iocRevogaCSC };
enum TdfeAutorizacao : uint8_t { auNaoPermite, auPermite };

// Raised by StrToSchemaDFe for a schema name it does not know.
class EKvConversaoSchema : public std::runtime_error {
public:
  explicit EKvConversaoSchema(const QString& mensagem)
      : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
  const QString& mensagem() const { return mensagem_; }

private:
  QString mensagem_;
};

// The "schema" attribute of a returned document (resNFe_v1.01.xsd ...) to its value.
TSchemaDFe StrToSchemaDFe(const QString& s);
// The declared name of the value (schresNFe ...).
QString SchemaDFeToStr(TSchemaDFe t);
TdfeSituacaoDFe StrToSituacaoDFe(bool& ok, const QString& s);
QString TipoAutorToStr(TdfeTipoAutor t);
TdfeTipoAutor StrToTipoAutor(bool& ok, const QString& s);
QString IndOpToStr(TdfeIndOperacaoCSC t);
TdfeIndOperacaoCSC StrToIndOp(bool& ok, const QString& s);
QString AutorizacaoToStr(TdfeAutorizacao t);
TdfeAutorizacao StrToAutorizacao(bool& ok, const QString& s);

// ---------------------------------------------------------------------------------
// Transport documents (CT-e, MDF-e)
// ---------------------------------------------------------------------------------
enum TdfeUnidTransp : uint8_t { utRodoTracao, utRodoReboque, utNavio, utBalsa, utAeronave, utVagao, utOutros };
enum TdfeUnidCarga : uint8_t { ucContainer, ucULD, ucPallet, ucOutros };
enum TdfeTipoProprietario : uint8_t { tprTACAgregado, tprTACIndependente, tprOutros };
enum TdfeUnidadeMedida : uint8_t { umM3, umKG, umTON, umUnidade, umLitros, umMMBTU };
enum TdfeTipoModal : uint8_t { tmRodoviario, tmAereo, tmAquaviario, tmFerroviario, tmDutoviario, tmMultimodal };
enum TdfeTipoNavegacao : uint8_t { tnaInterior, tnaCabotagem };
enum TdfeIndicadorSimNao : uint8_t { isnSim, isnNao };

QString UnidTranspToStr(TdfeUnidTransp t);
TdfeUnidTransp StrToUnidTransp(bool& ok, const QString& s);
QString UnidCargaToStr(TdfeUnidCarga t);
TdfeUnidCarga StrToUnidCarga(bool& ok, const QString& s);
QString TipoProprietarioToStr(TdfeTipoProprietario t);
TdfeTipoProprietario StrToTipoProprietario(bool& ok, const QString& s);
QString UnidadeMedidaToStr(TdfeUnidadeMedida t);
TdfeUnidadeMedida StrToUnidadeMedida(bool& ok, const QString& s);
QString UnidadeMedidaToDescStr(TdfeUnidadeMedida t);
QString TpModalToStr(TdfeTipoModal t);
TdfeTipoModal StrToTpModal(bool& ok, const QString& s);
QString TpModalToDescStr(TdfeTipoModal t);
QString TipoNavegacaoToStr(TdfeTipoNavegacao t);
TdfeTipoNavegacao StrToTipoNavegacao(bool& ok, const QString& s);
QString IndicadorSimNaoToStr(TdfeIndicadorSimNao t);
TdfeIndicadorSimNao StrToIndicadorSimNao(bool& ok, const QString& s);
