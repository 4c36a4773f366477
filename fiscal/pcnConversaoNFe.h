#pragma once
// Conversions of the NF-e and NFC-e: web services, schemas, model, layout version,
// QR-code version, the remaining code lists of the note (purpose, direction,
// intermediary, freight, vehicles, weapons ...) with their printed texts, and the
// reading of NF-e tpEvento codes. Same rules as pcnConversao.h.
#include "fiscal/pcnConversao.h"

// ---------------------------------------------------------------------------------
// Services, schemas, model and versions
// ---------------------------------------------------------------------------------
enum TdfeLayOut : uint8_t {
  loNfeRecepcao,
  loNfeRetRecepcao,
  loNfeCancelamento,
  loNfeInutilizacao,
  loNfeConsultaProtocolo,
  loNfeStatusServico,
  loNfeConsultaCadastro,
  loRecepcaoEvento,
  loRecepcaoEventoUF,
  loRecepcaoEventoAN,
  loNfeConsultaDest,
  loNfeDownloadNF,
  loNfeAutorizacao,
  loNfeRetAutorizacao,
  loAdministrarCSCNFCe,
  loNFeDistribuicaoDFe,
  loEventoEPEC
};
enum TSchemaNFe : uint8_t {
  schErro,
  schNfe,
  schcancNFe,
  schInutNFe,
  schEnvCCe,
  schEnvEventoCancNFe,
  schEnvConfRecebto,
  schEnvEPEC,
  schconsReciNFe,
  schconsSitNFe,
  schconsStatServ,
  schconsCad,
  schenvEvento,
  schconsNFeDest,
  schdownloadNFe,
  schretEnviNFe,
  schadmCscNFCe,
  schdistDFeInt,
  scheventoEPEC,
  schCancSubst,
  schPedProrrog1,
  schPedProrrog2,
  schCanPedProrrog1,
  schCanPedProrrog2,
  schManifDestConfirmacao,
  schManifDestCiencia,
  schManifDestDesconhecimento,
  schManifDestOperNaoRealizada,
  schCompEntrega,
  schCancCompEntrega,
  schAtorInteressadoNFe
};
enum TdfeModeloDF : uint8_t { moNFe, moNFCe };
enum TdfeVersaoDF : uint8_t { ve200, ve300, ve310, ve400 };
enum TdfeVersaoQrCode : uint8_t { veqr000, veqr100, veqr200 };

// Service name, the key of the service in the list of service addresses.
QString LayOutToServico(TdfeLayOut t);
// Last match wins: "RecepcaoEvento" gives loRecepcaoEventoAN.
TdfeLayOut ServicoToLayOut(bool& ok, const QString& s);
TSchemaNFe LayOutToSchema(TdfeLayOut t);
// The value's name without "sch": schconsStatServ gives consStatServ.
QString SchemaNFeToStr(TSchemaNFe t);
// File stem of an event schema ("e110111" ...); empty for the other schemas.
QString SchemaEventoToStr(TSchemaNFe t);
QString ModeloDFToStr(TdfeModeloDF t);
TdfeModeloDF StrToModeloDF(bool& ok, const QString& s);
QString ModeloDFToPrefixo(TdfeModeloDF t);
QString VersaoDFToStr(TdfeVersaoDF t);
TdfeVersaoDF StrToVersaoDF(bool& ok, const QString& s);
double VersaoDFToDbl(TdfeVersaoDF t);
// By ranges: below 3.0 ve200, below 3.1 ve300, below 4.0 ve310, else ve400; ok is always set.
TdfeVersaoDF DblToVersaoDF(bool& ok, double d);
QString VersaoQrCodeToStr(TdfeVersaoQrCode t);
double VersaoQrCodeToDbl(TdfeVersaoQrCode t);

// ---------------------------------------------------------------------------------
// Purpose, direction, indicators, freight, vehicles and weapons
// ---------------------------------------------------------------------------------
enum TdfeFinalidadeNFe : uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao };
enum TdfeTipoNF : uint8_t { tnfEntrada, tnfSaida };
enum TdfeIndIntermed : uint8_t { iinNenhum, iinSemIntermediador, iinComIntermediador };
enum TdfeIndIEDest : uint8_t { iieContribuinte, iieIsento, iieNaoContribuinte };
enum TdfeIndEscala : uint8_t { iesRelevante, iesNaoRelevante, iesNenhum };
enum TdfeTipoViaTransp : uint8_t {
  tvtMaritima,
  tvtFluvial,
  tvtLacustre,
  tvtAerea,
  tvtPostal,
  tvtFerroviaria,
  tvtRodoviaria,
  tvtConduto,
  tvtMeiosProprios,
  tvtEntradaSaidaFicta,
  tvtCourier,
  tvtEmMaos,
  tvtPorReboque
};
enum TdfeTipoIntermedio : uint8_t { timContaPropria, timContaOrdem, timEncomenda };
enum TdfeIndSomaPISST : uint8_t { ispNenhum, ispNaoSoma, ispSoma };
enum TdfeIndSomaCOFINSST : uint8_t { iscNenhum, iscNaoSoma, iscSoma };
enum TdfeTipoAtoConcessorio : uint8_t { tacNenhum, tacTermoAcordo, tacRegimeEspecial, tacAutorizacaoEspecifica };
enum TdfeModalidadeFrete : uint8_t {
  mfContaRemetente,
  mfContaDestinatario,
  mfContaTerceiros,
  mfProprioRemetente,
  mfProprioDestinatario,
  mfSemFrete
};
enum TdfeTipoOperacaoVeiculo : uint8_t { tovVendaConcessionaria, tovFaturamentoDireto, tovVendaDireta, tovOutros };
enum TdfeCondicaoVeiculo : uint8_t { cveAcabado, cveInacabado, cveSemiAcabado };
enum TdfeTipoArma : uint8_t { tarUsoPermitido, tarUsoRestrito };

QString FinNFeToStr(TdfeFinalidadeNFe t);
TdfeFinalidadeNFe StrToFinNFe(bool& ok, const QString& s);
QString TpNFToStr(TdfeTipoNF t);
TdfeTipoNF StrToTpNF(bool& ok, const QString& s);
QString IndIntermedToStr(TdfeIndIntermed t);
TdfeIndIntermed StrToIndIntermed(bool& ok, const QString& s);
QString IndIEDestToStr(TdfeIndIEDest t);
TdfeIndIEDest StrToIndIEDest(bool& ok, const QString& s);
QString IndEscalaToStr(TdfeIndEscala t);
TdfeIndEscala StrToIndEscala(bool& ok, const QString& s);
QString TipoViaTranspToStr(TdfeTipoViaTransp t);
TdfeTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s);
QString TipoIntermedioToStr(TdfeTipoIntermedio t);
TdfeTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s);
QString IndSomaPISSTToStr(TdfeIndSomaPISST t);
TdfeIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s);
QString IndSomaCOFINSSTToStr(TdfeIndSomaCOFINSST t);
TdfeIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s);
QString TipoAtoToStr(TdfeTipoAtoConcessorio t);
TdfeTipoAtoConcessorio StrToTipoAto(bool& ok, const QString& s);
QString ModFreteToStr(TdfeModalidadeFrete t);
TdfeModalidadeFrete StrToModFrete(bool& ok, const QString& s);
// Printed text of the freight box; the first two values read differently from layout 4.00.
QString ModFreteToDescStr(TdfeModalidadeFrete t, TdfeVersaoDF versao);
QString TpOpToStr(TdfeTipoOperacaoVeiculo t);
TdfeTipoOperacaoVeiculo StrToTpOp(bool& ok, const QString& s);
QString TpOpToDescStr(TdfeTipoOperacaoVeiculo t);
QString CondVeicToStr(TdfeCondicaoVeiculo t);
TdfeCondicaoVeiculo StrToCondVeic(bool& ok, const QString& s);
QString CondVeicToDescStr(TdfeCondicaoVeiculo t);
QString TipoArmaToStr(TdfeTipoArma t);
TdfeTipoArma StrToTipoArma(bool& ok, const QString& s);
QString TipoArmaToDescStr(TdfeTipoArma t);

// Printed texts of vehicle codes kept as plain numbers or texts; an unknown code
// gives the code followed directly by "NÃO DEFINIDO" (or "NÃO DEFINIDA").
QString TpRestToDescStr(int tpRest);
QString EspVeicToDescStr(int espVeic);
QString TpVeicToDescStr(int tpVeic);
QString TpCombToDescStr(const QString& tpComb);
QString CorDENATRANToDescStr(const QString& cCorDENATRAN);
QString VINToDescStr(const QString& VIN);

// ---------------------------------------------------------------------------------
// NF-e event codes
// ---------------------------------------------------------------------------------
// tpEvento of an NF-e event; an unknown code gives teNaoMapeado with ok = false.
// Registered as the tpEvento converter of the document name "NFe".
TdfeTpEvento StrToTpEventoNFe(bool& ok, const QString& s);
