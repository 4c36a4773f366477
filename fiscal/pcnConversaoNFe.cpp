#include "fiscal/pcnConversaoNFe.h"

#include "fiscal/pcnConversaoTabela.h"

using kvconv::Par;

// ---------------------------------------------------------------------------------
// Services, schemas, model and versions
// ---------------------------------------------------------------------------------
namespace {
struct LinhaLayOut {
  TdfeLayOut valor;
  const char* servico;
  TSchemaNFe schema;
};
const LinhaLayOut kLayOuts[] = {
    {loNfeRecepcao, "NfeRecepcao", schNfe},
    {loNfeRetRecepcao, "NfeRetRecepcao", schconsReciNFe},
    {loNfeCancelamento, "NfeCancelamento", schcancNFe},
    {loNfeInutilizacao, "NfeInutilizacao", schInutNFe},
    {loNfeConsultaProtocolo, "NfeConsultaProtocolo", schconsSitNFe},
    {loNfeStatusServico, "NfeStatusServico", schconsStatServ},
    {loNfeConsultaCadastro, "NfeConsultaCadastro", schconsCad},
    {loRecepcaoEvento, "RecepcaoEvento", schenvEvento},
    {loRecepcaoEventoUF, "RecepcaoEvento", schenvEvento},
    {loRecepcaoEventoAN, "RecepcaoEvento", schenvEvento},
    {loNfeConsultaDest, "NfeConsultaDest", schconsNFeDest},
    {loNfeDownloadNF, "NfeDownloadNF", schdownloadNFe},
    {loNfeAutorizacao, "NfeAutorizacao", schNfe},
    {loNfeRetAutorizacao, "NfeRetAutorizacao", schretEnviNFe},
    {loAdministrarCSCNFCe, "AdministrarCSCNFCe", schadmCscNFCe},
    {loNFeDistribuicaoDFe, "NFeDistribuicaoDFe", schdistDFeInt},
    {loEventoEPEC, "EventoEPEC", scheventoEPEC},
};
constexpr int kQtdLayOuts = sizeof(kLayOuts) / sizeof(kLayOuts[0]);

const char* const kNomesSchemaNFe[] = {"schErro",
                                       "schNfe",
                                       "schcancNFe",
                                       "schInutNFe",
                                       "schEnvCCe",
                                       "schEnvEventoCancNFe",
                                       "schEnvConfRecebto",
                                       "schEnvEPEC",
                                       "schconsReciNFe",
                                       "schconsSitNFe",
                                       "schconsStatServ",
                                       "schconsCad",
                                       "schenvEvento",
                                       "schconsNFeDest",
                                       "schdownloadNFe",
                                       "schretEnviNFe",
                                       "schadmCscNFCe",
                                       "schdistDFeInt",
                                       "scheventoEPEC",
                                       "schCancSubst",
                                       "schPedProrrog1",
                                       "schPedProrrog2",
                                       "schCanPedProrrog1",
                                       "schCanPedProrrog2",
                                       "schManifDestConfirmacao",
                                       "schManifDestCiencia",
                                       "schManifDestDesconhecimento",
                                       "schManifDestOperNaoRealizada",
                                       "schCompEntrega",
                                       "schCancCompEntrega",
                                       "schAtorInteressadoNFe"};
static_assert(sizeof(kNomesSchemaNFe) / sizeof(kNomesSchemaNFe[0]) == schAtorInteressadoNFe + 1, "one name per schema");

const Par<TSchemaNFe> kSchemasEvento[] = {{"e110110", schEnvCCe},
                                          {"e110111", schcancNFe},
                                          {"e110112", schCancSubst},
                                          {"e110140", schEnvEPEC},
                                          {"e111500", schPedProrrog1},
                                          {"e111501", schPedProrrog2},
                                          {"e111502", schCanPedProrrog1},
                                          {"e111503", schCanPedProrrog2},
                                          {"e210200", schManifDestConfirmacao},
                                          {"e210210", schManifDestCiencia},
                                          {"e210220", schManifDestDesconhecimento},
                                          {"e210240", schManifDestOperNaoRealizada},
                                          {"e110130", schCompEntrega},
                                          {"e110131", schCancCompEntrega},
                                          {"e110150", schAtorInteressadoNFe}};

const Par<TdfeModeloDF> kModeloDF[] = {{"55", moNFe}, {"65", moNFCe}};
const Par<TdfeVersaoDF> kVersaoDF[] = {{"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}};
const Par<TdfeVersaoQrCode> kVersaoQrCode[] = {{"0", veqr000}, {"1", veqr100}, {"2", veqr200}};
}  // namespace

QString LayOutToServico(TdfeLayOut t) {
  const char* r = nullptr;
  for (const auto& l : kLayOuts)
    if (l.valor == t) r = l.servico;
  return r ? QString::fromLatin1(r) : QString();
}

TdfeLayOut ServicoToLayOut(bool& ok, const QString& s) {
  const LinhaLayOut* achado = nullptr;
  for (const auto& l : kLayOuts)
    if (kvconv::codigoIgual(s, l.servico)) achado = &l;
  ok = achado != nullptr;
  return ok ? achado->valor : kLayOuts[0].valor;
}

TSchemaNFe LayOutToSchema(TdfeLayOut t) {
  const int i = static_cast<int>(t);
  return i < kQtdLayOuts ? kLayOuts[i].schema : schErro;
}

QString SchemaNFeToStr(TSchemaNFe t) { return kvconv::porOrdinal(t, kNomesSchemaNFe).mid(3); }

QString SchemaEventoToStr(TSchemaNFe t) { return kvconv::paraCodigo(t, kSchemasEvento); }

KV_CONVERSAO(ModeloDFToStr, StrToModeloDF, TdfeModeloDF, kModeloDF)
KV_CONVERSAO(VersaoDFToStr, StrToVersaoDF, TdfeVersaoDF, kVersaoDF)

QString ModeloDFToPrefixo(TdfeModeloDF t) { return t == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe"); }

double VersaoDFToDbl(TdfeVersaoDF t) {
  switch (t) {
    case ve200:
      return 2.0;
    case ve300:
      return 3.0;
    case ve310:
      return 3.1;
    case ve400:
      return 4.0;
  }
  return 0;
}

TdfeVersaoDF DblToVersaoDF(bool& ok, double d) {
  ok = true;
  // 3.1 read from a version attribute must reach the 3.10 bound despite binary rounding.
  constexpr double eps = 1e-9;
  if (d < 3.0 - eps) return ve200;
  if (d < 3.1 - eps) return ve300;
  if (d < 4.0 - eps) return ve310;
  return ve400;
}

QString VersaoQrCodeToStr(TdfeVersaoQrCode t) { return kvconv::paraCodigo(t, kVersaoQrCode); }

double VersaoQrCodeToDbl(TdfeVersaoQrCode t) {
  switch (t) {
    case veqr100:
      return 1.0;
    case veqr200:
      return 2.0;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------------
// Purpose, direction, indicators, freight, vehicles and weapons
// ---------------------------------------------------------------------------------
namespace {
const Par<TdfeFinalidadeNFe> kFinNFe[] = {{"1", fnNormal}, {"2", fnComplementar}, {"3", fnAjuste}, {"4", fnDevolucao}};
const Par<TdfeTipoNF> kTpNF[] = {{"0", tnfEntrada}, {"1", tnfSaida}};
const Par<TdfeIndIntermed> kIndIntermed[] = {{"", iinNenhum}, {"0", iinSemIntermediador}, {"1", iinComIntermediador}};
const Par<TdfeIndIEDest> kIndIEDest[] = {{"1", iieContribuinte}, {"2", iieIsento}, {"9", iieNaoContribuinte}};
const Par<TdfeIndEscala> kIndEscala[] = {{"S", iesRelevante}, {"N", iesNaoRelevante}, {"", iesNenhum}};
const Par<TdfeTipoViaTransp> kViaTransp[] = {{"1", tvtMaritima},      {"2", tvtFluvial},
                                             {"3", tvtLacustre},      {"4", tvtAerea},
                                             {"5", tvtPostal},        {"6", tvtFerroviaria},
                                             {"7", tvtRodoviaria},    {"8", tvtConduto},
                                             {"9", tvtMeiosProprios}, {"10", tvtEntradaSaidaFicta},
                                             {"11", tvtCourier},      {"12", tvtEmMaos},
                                             {"13", tvtPorReboque}};
const Par<TdfeTipoIntermedio> kIntermedio[] = {{"1", timContaPropria}, {"2", timContaOrdem}, {"3", timEncomenda}};
const Par<TdfeIndSomaPISST> kSomaPISST[] = {{"", ispNenhum}, {"0", ispNaoSoma}, {"1", ispSoma}};
const Par<TdfeIndSomaCOFINSST> kSomaCOFINSST[] = {{"", iscNenhum}, {"0", iscNaoSoma}, {"1", iscSoma}};
const Par<TdfeTipoAtoConcessorio> kTipoAto[] = {
    {"", tacNenhum}, {"08", tacTermoAcordo}, {"10", tacRegimeEspecial}, {"12", tacAutorizacaoEspecifica}};
const Par<TdfeModalidadeFrete> kModFrete[] = {{"0", mfContaRemetente},      {"1", mfContaDestinatario},
                                              {"2", mfContaTerceiros},      {"3", mfProprioRemetente},
                                              {"4", mfProprioDestinatario}, {"9", mfSemFrete}};
// Printed texts of the freight box: layouts up to 3.10, then layout 4.00.
const char* const kModFreteDesc[][2] = {{"0 - EMITENTE", "0 - REMETENTE"},  {"1 - DEST/REM", "1 - DESTINATARIO"},
                                        {"2 - TERCEIROS", "2 - TERCEIROS"}, {"3 - PROP/REMT", "3 - PROP/REMT"},
                                        {"4 - PROP/DEST", "4 - PROP/DEST"}, {"9 - SEM FRETE", "9 - SEM FRETE"}};
const Par<TdfeTipoOperacaoVeiculo> kTpOp[] = {
    {"1", tovVendaConcessionaria}, {"2", tovFaturamentoDireto}, {"3", tovVendaDireta}, {"0", tovOutros}};
const Par<TdfeTipoOperacaoVeiculo> kTpOpDesc[] = {{"1-VENDA CONCESSIONÁRIA", tovVendaConcessionaria},
                                                  {"2-FAT. DIRETO CONS. FINAL", tovFaturamentoDireto},
                                                  {"3-VENDA DIRETA", tovVendaDireta},
                                                  {"0-OUTROS", tovOutros}};
const Par<TdfeCondicaoVeiculo> kCondVeic[] = {{"1", cveAcabado}, {"2", cveInacabado}, {"3", cveSemiAcabado}};
const Par<TdfeCondicaoVeiculo> kCondVeicDesc[] = {
    {"1-ACABADO", cveAcabado}, {"2-INACABADO", cveInacabado}, {"3-SEMI-ACABADO", cveSemiAcabado}};
const Par<TdfeTipoArma> kTipoArma[] = {{"0", tarUsoPermitido}, {"1", tarUsoRestrito}};
const Par<TdfeTipoArma> kTipoArmaDesc[] = {{"0-USO PERMITIDO", tarUsoPermitido}, {"1-USO RESTRITO", tarUsoRestrito}};

const char* const kTpVeic[] = {"01-BICICLETA",
                               "02-CICLOMOTOR",
                               "03-MOTONETA",
                               "04-MOTOCICLETA",
                               "05-TRICICLO",
                               "06-AUTOMÓVEL",
                               "07-MICROONIBUS",
                               "08-ONIBUS",
                               "09-BONDE",
                               "10-REBOQUE",
                               "11-SEMI-REBOQUE",
                               "12-CHARRETE",
                               "13-CAMIONETA",
                               "14-CAMINHÃO",
                               "15-CARROÇA",
                               "16-CARRO DE MÃO",
                               "17-CAMINHÃO TRATOR",
                               "18-TRATOR DE RODAS",
                               "19-TRATOR DE ESTEIRAS",
                               "20-TRATOR MISTO",
                               "21-QUADRICICLO",
                               "22-CHASSI/PLATAFORMA",
                               "23-CAMINHONETE",
                               "24-SIDE-CAR",
                               "25-UTILITÁRIO",
                               "26-MOTOR-CASA"};
const char* const kEspVeic[] = {"01-PASSAGEIRO", "02-CARGA",    "03-MISTO",  "04-CORRIDA",
                                "05-TRAÇÃO",     "06-ESPECIAL", "07-COLEÇÃO"};
const char* const kTpComb[] = {"01-ÁLCOOL",
                               "02-GASOLINA",
                               "03-DIESEL",
                               "04-GASOGÊNIO",
                               "05-GÁS METANO",
                               "06-ELETRICO/F INTERNA",
                               "07-ELETRICO/F EXTERNA",
                               "08-GASOLINA/GNC",
                               "09-ÁLCOOL/GNC",
                               "10-DIESEL / GNC",
                               "11-VIDE CAMPO OBSERVAÇÃO",
                               "12-ÁLCOOL/GNV",
                               "13-GASOLINA/GNV",
                               "14-DIESEL/GNV",
                               "15-GÁS NATURAL VEICULAR",
                               "16-ÁLCOOL/GASOLINA",
                               "17-GASOLINA/ÁLCOOL/GNV",
                               "18-GASOLINA/ELÉTRICO"};
const char* const kCorDENATRAN[] = {"01-AMARELO", "02-AZUL",    "03-BEGE",     "04-BRANCA",  "05-CINZA", "06-DOURADA",
                                    "07-GRENÁ",   "08-LARANJA", "09-MARROM",   "10-PRATA",   "11-PRETA", "12-ROSA",
                                    "13-ROXA",    "14-VERDE",   "15-VERMELHA", "16-FANTASIA"};

// Entry n (1-based) of a table of printed texts; else the fall-back text.
template <std::size_t N>
QString textoNumerado(int n, const char* const (&t)[N], const QString& seNao) {
  if (n >= 1 && n <= static_cast<int>(N)) return QString::fromUtf8(t[n - 1]);
  return seNao;
}

// A code text read as a whole number; a text that is not a number counts as 0.
int codigoComoNumero(const QString& s) {
  bool ok = false;
  const int n = s.trimmed().toInt(&ok);
  return ok ? n : 0;
}

const QString kNaoDefinido = QStringLiteral("NÃO DEFINIDO");
const QString kNaoDefinida = QStringLiteral("NÃO DEFINIDA");
}  // namespace

KV_CONVERSAO(FinNFeToStr, StrToFinNFe, TdfeFinalidadeNFe, kFinNFe)
KV_CONVERSAO(TpNFToStr, StrToTpNF, TdfeTipoNF, kTpNF)
KV_CONVERSAO(IndIntermedToStr, StrToIndIntermed, TdfeIndIntermed, kIndIntermed)
KV_CONVERSAO(IndIEDestToStr, StrToIndIEDest, TdfeIndIEDest, kIndIEDest)
KV_CONVERSAO(IndEscalaToStr, StrToIndEscala, TdfeIndEscala, kIndEscala)
KV_CONVERSAO(TipoViaTranspToStr, StrToTipoViaTransp, TdfeTipoViaTransp, kViaTransp)
KV_CONVERSAO(TipoIntermedioToStr, StrToTipoIntermedio, TdfeTipoIntermedio, kIntermedio)
KV_CONVERSAO(IndSomaPISSTToStr, StrToIndSomaPISST, TdfeIndSomaPISST, kSomaPISST)
KV_CONVERSAO(IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST, TdfeIndSomaCOFINSST, kSomaCOFINSST)
KV_CONVERSAO(TipoAtoToStr, StrToTipoAto, TdfeTipoAtoConcessorio, kTipoAto)
KV_CONVERSAO(ModFreteToStr, StrToModFrete, TdfeModalidadeFrete, kModFrete)
KV_CONVERSAO(TpOpToStr, StrToTpOp, TdfeTipoOperacaoVeiculo, kTpOp)
KV_CONVERSAO(CondVeicToStr, StrToCondVeic, TdfeCondicaoVeiculo, kCondVeic)
KV_CONVERSAO(TipoArmaToStr, StrToTipoArma, TdfeTipoArma, kTipoArma)

QString ModFreteToDescStr(TdfeModalidadeFrete t, TdfeVersaoDF versao) {
  const int i = static_cast<int>(t);
  if (i > mfSemFrete) return QString();
  const int coluna = versao == ve400 ? 1 : 0;
  if (versao > ve400) return QString();
  return QString::fromLatin1(kModFreteDesc[i][coluna]);
}

QString TpOpToDescStr(TdfeTipoOperacaoVeiculo t) { return kvconv::paraCodigo(t, kTpOpDesc); }
QString CondVeicToDescStr(TdfeCondicaoVeiculo t) { return kvconv::paraCodigo(t, kCondVeicDesc); }
QString TipoArmaToDescStr(TdfeTipoArma t) { return kvconv::paraCodigo(t, kTipoArmaDesc); }

QString TpRestToDescStr(int tpRest) {
  switch (tpRest) {
    case 0:
      return QStringLiteral("0-NÃO HÁ");
    case 1:
      return QStringLiteral("1-ALIENAÇÃO FIDUCIÁRIA");
    case 2:
      return QStringLiteral("2-RESERVA DE DOMICÍLIO");
    case 3:
      return QStringLiteral("3-RESERVA DE DOMÍNIO");
    case 4:
      return QStringLiteral("4-PENHOR DE VEÍCULOS");
    case 9:
      return QStringLiteral("9-OUTRAS");
    default:
      return QString::number(tpRest) + kNaoDefinido;
  }
}

QString EspVeicToDescStr(int espVeic) {
  return textoNumerado(espVeic, kEspVeic, QString::number(espVeic) + kNaoDefinida);
}

QString TpVeicToDescStr(int tpVeic) { return textoNumerado(tpVeic, kTpVeic, QString::number(tpVeic) + kNaoDefinido); }

QString TpCombToDescStr(const QString& tpComb) {
  return textoNumerado(codigoComoNumero(tpComb), kTpComb, tpComb + kNaoDefinido);
}

QString CorDENATRANToDescStr(const QString& cCorDENATRAN) {
  return textoNumerado(codigoComoNumero(cCorDENATRAN), kCorDENATRAN, cCorDENATRAN + kNaoDefinida);
}

QString VINToDescStr(const QString& VIN) {
  if (VIN == QLatin1StringView("R")) return QStringLiteral("R-REMARCADO");
  if (VIN == QLatin1StringView("N")) return QStringLiteral("N-NORMAL");
  return kNaoDefinida;
}

// ---------------------------------------------------------------------------------
// NF-e event codes
// ---------------------------------------------------------------------------------
namespace {
const Par<TdfeTpEvento> kTpEventoNFe[] = {{"-99999", teNaoMapeado},
                                          {"110110", teCCe},
                                          {"110111", teCancelamento},
                                          {"110112", teCancelamentoPorSubstituicao},
                                          {"110140", teEPECNFe},
                                          {"111500", tePedProrrog1},
                                          {"111501", tePedProrrog2},
                                          {"111502", teCanPedProrrog1},
                                          {"111503", teCanPedProrrog2},
                                          {"210200", teManifDestConfirmacao},
                                          {"210210", teManifDestCiencia},
                                          {"210220", teManifDestDesconhecimento},
                                          {"210240", teManifDestOperNaoRealizada},
                                          {"610600", teRegistroCTe},
                                          {"610614", teMDFeAutorizadoComCTe},
                                          {"790700", teAverbacaoExportacao},
                                          {"990900", teVistoriaSuframa},
                                          {"990910", teConfInternalizacao},
                                          {"110180", teCECTe},
                                          {"610554", teRegPasAutMDFeComCte},
                                          {"610510", teRegPasNfeProMDFe},
                                          {"610615", teCancelamentoMDFeAutComCTe},
                                          {"610610", teMDFeAutorizado},
                                          {"110130", teComprEntregaNFe},
                                          {"110131", teCancComprEntregaNFe},
                                          {"110150", teAtorInteressadoNFe},
                                          {"610130", teComprEntregaCTe},
                                          {"610131", teCancComprEntregaCTe},
                                          {"610601", teCTeCancelado}};
}  // namespace

TdfeTpEvento StrToTpEventoNFe(bool& ok, const QString& s) { return kvconv::paraValor(ok, s, kTpEventoNFe); }
