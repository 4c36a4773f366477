// Local pre-validation of a note against the authorisers' rejection rules: every
// rule is evaluated and each failure adds its code and message.
#include <QStringList>
#include <cmath>

#include "common/core/Dinheiro.h"
#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/dfeTempo.h"
#include "fiscal/dfeAuxiliar.h"
#include "platform/KvFiscalUtil.h"

namespace {

// An amount as the note prints it: at the cent, half a cent away from zero.
Currency impresso(Currency v) { return ArredondaDinheiro(v); }
// Two amounts differ as printed: the authority adds up and compares the values of
// the XML, never the money type's fourth place.
bool difere(Currency a, Currency b) { return impresso(a) != impresso(b); }
// Text that is empty or not a number gives 0, so an unknown code matches none of the non-zero
// codes the rules compare with.
int codigo(const QString& c) { return c.toInt(); }
// Pads to two places, 3 giving "03"; a value above 99 keeps its three digits and so cannot equal a
// two-digit part of the key.
QString doisDigitos(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

}  // namespace

// Cuts the access key into its fixed fields and compares each with the value it was composed from,
// stopping at the first difference. The last digit, position 47 here, is the check digit; it is
// not compared, and ValidarRegrasdeNegocios tests it through ValidarChave.
bool NotaFiscal::ValidarConcatChave() const {
  // Reducing the Id to digits and putting the prefix back gives the same positions whether or not
  // the Id came with "NFe"; the key itself starts at position 4.
  const QString k = QStringLiteral("NFe") + kvfiscal::SomenteDigitos(NFe.infNFe.Id);
  const auto emissao = kvfiscal::DecodificarDataHora(NFe.ide.dhEmi);
  // Takes positions counted from 1 with both ends included: parte(26, 28) becomes mid(25, 3). A
  // key that is too short yields a shorter or empty piece, which then fails its comparison.
  auto parte = [&k](int de, int ate) { return k.mid(de - 1, ate - de + 1); };
  // In order: state, year, month, issuer, model, series, number, emission type and numeric code.
  // An issue date in March 2024 must show as "24" and "03", series 1 as "001" and number 1234 as
  // "000001234". The issuer's document is filled on the left to 14 places, so an 11-digit CPF fits
  // the same field.
  return parte(4, 5) == doisDigitos(NFe.ide.cUF) && parte(6, 7) == doisDigitos(emissao.ano % 100) &&
         parte(8, 9) == doisDigitos(emissao.mes) &&
         parte(10, 23) == kvfiscal::PreencherEsquerda(kvfiscal::SomenteDigitos(NFe.emit.CNPJCPF), 14) &&
         parte(24, 25) == doisDigitos(NFe.ide.mod) &&
         parte(26, 28) == QStringLiteral("%1").arg(NFe.ide.serie, 3, 10, QChar(u'0')) &&
         parte(29, 37) == QStringLiteral("%1").arg(NFe.ide.nNF, 9, 10, QChar(u'0')) &&
         parte(38, 38) == TpEmisToStr(NFe.ide.tpEmis) &&
         parte(39, 46) == QStringLiteral("%1").arg(NFe.ide.cNF, 8, 10, QChar(u'0'));
}

// Judges the model as it stands now, not the XML, and changes only ErroRegrasdeNegocios. Header
// rules come first, then those of the note's model, then the items, which also build the sums and
// flags that the total and payment rules at the end depend on. A failing rule does not stop the
// others, so one call reports all the failures it finds.
bool NotaFiscal::ValidarRegrasdeNegocios() {
  TConfiguracoesNFe* c = configuracoes();
  const TNFe& n = NFe;
  // Now in the issuer's zone, as its date-times are written.
  const TDateTime agora = AgoraNoFuso(FusoDFe(c->WebServices()->TimeZoneConf, CodigoParaUF(n.ide.cUF)));
  // Date-times count in days, so this adds five minutes as a fraction of a day. A note dated up to
  // five minutes ahead of this clock is still accepted as not being in the future.
  const TDateTime recepcao = agora + 5.0 / (24 * 60);
  const bool nfce = n.ide.mod == 65;
  const bool nfe = n.ide.mod == 55;
  // The version is a floating-point number, so it is compared with a small margin; a 4.00 stored
  // slightly below 4 still counts as 4.00.
  const bool v400 = n.infNFe.GetVersao() >= 4.0 - 0.00001;
  // The enumerations are turned into the layout's own codes through their text, so the rules below
  // can be written with the numbers of the rejection messages and do not depend on enumerator
  // order.
  const int tpEmis = codigo(TpEmisToStr(n.ide.tpEmis));
  const int finNFe = codigo(FinNFeToStr(n.ide.finNFe));
  const int idDest = codigo(DestinoOperacaoToStr(n.ide.idDest));
  const int tpImp = codigo(TpImpToStr(n.ide.tpImp));
  const int indPres = codigo(PresencaCompradorToStr(n.ide.indPres));
  const int procEmi = codigo(ProcEmiToStr(n.ide.procEmi));
  const QString chave = kvfiscal::SomenteDigitos(n.infNFe.Id);
  const QString ufEmit = n.emit.enderEmit.UF;
  const QString docDest = kvfiscal::SomenteDigitos(n.dest.CNPJCPF);
  // The emission mode the component is set to, as opposed to tpEmis, which the note declares;
  // rules 570, 571 and 713 check one against the other.
  const TdfeTipoEmissao forma = c->Geral()->FormaEmissao;
  QStringList erros;
  // A true condition means rejection. The condition is worked out before the call, so whatever
  // protects it, such as a test for zero or for an empty text, has to be inside the expression
  // itself.
  auto regra = [&erros](bool rejeita, const char* msg) {
    if (rejeita) erros << QString::fromUtf8(msg);
  };
  // A municipality code begins with the two digits of its state: 3550308 gives 35. A code left at
  // 0 gives 0.
  auto doisPrimeiros = [](int v) { return QString::number(v).left(2).toInt(); };

  regra(n.infNFe.GetVersao() < 3.1 - 0.00001, "701-Rejeição: Versão inválida");
  regra(!ValidarConcatChave(),
        "502-Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes");
  regra(!ValidarCodigoDFe(n.ide.cNF, n.ide.nNF), "897-Rejeição: Código numérico em formato inválido ");
  regra(doisPrimeiros(n.emit.enderEmit.cMun) != c->WebServices()->UFCodigo(),
        "226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
  regra(n.ide.dhEmi > recepcao, "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento");
  // The difference is already in days. As recepcao runs five minutes ahead, the limit is crossed
  // when the note is older than 29 days, 23 hours and 55 minutes.
  regra(recepcao - n.ide.dhEmi > 30, "228-Rejeição: Data de Emissão muito atrasada");
  regra(!ValidarChave(chave), "253-Rejeição: Digito Verificador da chave de acesso composta inválida");
  regra(!ValidarMunicipio(n.ide.cMunFG), "270-Rejeição: Código Município do Fato Gerador: dígito inválido");
  regra(doisPrimeiros(n.ide.cMunFG) != UFparaCodigo(ufEmit),
        "271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
  // Together the next three rules keep note and component in the same contingency: types 3, 6 and
  // 7 are refused in normal mode, SCAN demands type 3, and either SVC mode takes both 6 and 7.
  regra((tpEmis == 3 || tpEmis == 6 || tpEmis == 7) && forma == teNormal,
        "570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
  regra(tpEmis != 3 && forma == teSCAN,
        "571-Rejeição: Tipo de Emissão informado diferente de 3 para contingência SCAN");
  regra((forma == teSVCAN || forma == teSVCRS) && tpEmis != 6 && tpEmis != 7,
        "713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
  regra(
      n.ide.tpAmb != c->WebServices()->Ambiente,
      "252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere do ambiente do Web Service)");
  regra((procEmi == 1 || procEmi == 2) && tpEmis != 1, "370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
  // A dhCont of 0 means that no contingency start was given.
  regra(tpEmis == 1 && (!n.ide.xJust.isEmpty() || n.ide.dhCont != 0),
        "556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
  regra((tpEmis == 2 || tpEmis == 5 || tpEmis == 9) && n.ide.xJust.isEmpty(),
        "557-A Justificativa de entrada em contingência deve ser informada");
  // No test for zero is needed here, since 0 is not later than now; the next rule does need it,
  // because 0 would count as a date many decades old.
  regra(n.ide.dhCont > recepcao, "558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
  regra(n.ide.dhCont != 0 && recepcao - n.ide.dhCont > 30,
        "569-Rejeição: Data de entrada em contingência muito atrasada");
  regra(!ValidarCNPJouCPF(n.emit.CNPJCPF), "207-Rejeição: CNPJ do emitente inválido");
  regra(!ValidarMunicipio(n.emit.enderEmit.cMun), "272-Rejeição: Código Município do Emitente: dígito inválido");
  regra(doisPrimeiros(n.emit.enderEmit.cMun) != UFparaCodigo(ufEmit),
        "273-Rejeição: Código Município do Emitente: difere da UF do emitente");
  regra(n.emit.IE.isEmpty(), "229-Rejeição: IE do emitente não informada");
  // The format of a state registration differs between states, so the number is checked together
  // with the issuer's UF.
  regra(!ValidarIE(n.emit.IE, ufEmit), "209-Rejeição: IE do emitente inválida ");
  // Only the CNPJ is checked for both models; the recipient's CPF is checked further down, in the
  // rules for model 55.
  regra(docDest.size() > 13 && !ValidarCNPJ(docDest), "208-Rejeição: CNPJ do destinatário inválido");
  // "EX" stands for abroad, where no municipality code exists and the fixed 9999999 takes its
  // place.
  regra(n.retirada.UF == QLatin1String("EX") && n.retirada.cMun != 9999999,
        "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"");
  // The pickup place is optional, so its code is checked only when a municipality name is given.
  regra(n.retirada.UF != QLatin1String("EX") && !n.retirada.xMun.isEmpty() && !ValidarMunicipio(n.retirada.cMun),
        "276-Rejeição: Código Município do Local de Retirada: dígito inválido");
  // The tests for a filled UF and a code above 0 keep an absent pickup group from being compared
  // as state 0.
  regra(
      !n.retirada.UF.isEmpty() && n.retirada.cMun > 0 && doisPrimeiros(n.retirada.cMun) != UFparaCodigo(n.retirada.UF),
      "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
  // The delivery place follows the same three rules as the pickup place, so a change to one set
  // normally belongs in the other.
  regra(n.entrega.UF == QLatin1String("EX") && n.entrega.cMun != 9999999,
        "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"");
  regra(n.entrega.UF != QLatin1String("EX") && !n.entrega.xMun.isEmpty() && !ValidarMunicipio(n.entrega.cMun),
        "278-Rejeição: Código Município do Local de Entrega: dígito inválido");
  regra(!n.entrega.UF.isEmpty() && n.entrega.cMun > 0 && doisPrimeiros(n.entrega.cMun) != UFparaCodigo(n.entrega.UF),
        "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");
  const TTransp& t = n.transp;
  const QString docTransp = kvfiscal::SomenteDigitos(t.transporta.CNPJCPF);
  regra(!docTransp.isEmpty() && docTransp.size() > 13 && !ValidarCNPJ(docTransp),
        "542-Rejeição: CNPJ do Transportador inválido");
  // The length tells the document type: up to 11 digits is judged as a CPF, more than 13 as a
  // CNPJ. A carrier without a document passes both rules.
  regra(!docTransp.isEmpty() && docTransp.size() <= 11 && !ValidarCPF(docTransp),
        "543-Rejeição: CPF do Transportador inválido");
  regra(!t.transporta.IE.isEmpty() && t.transporta.UF.isEmpty(), "559-Rejeição: UF do Transportador não informada");
  regra(!t.transporta.IE.isEmpty() && !ValidarIE(t.transporta.IE, t.transporta.UF),
        "544-Rejeição: IE do Transportador inválida");

  // One filled field is enough for the note to count as having a bill.
  const bool temFat = !n.cobr.fat.nFat.isEmpty() || n.cobr.fat.vOrig > 0 || n.cobr.fat.vDesc > 0 || n.cobr.fat.vLiq > 0;
  // Rules for the consumer note, mostly about groups it must not carry. Home delivery, indPres 4,
  // is the exception that several of them turn on. A note whose model is neither 65 nor 55 skips
  // this block and the next.
  if (nfce) {
    // Only the emission types listed are held to the five minutes: a note issued at 10:00 is late
    // after 10:05. Type 9, issued off-line, is sent afterwards and so is left out. The limit
    // counts from agora, not from recepcao, which would use up the five minutes at once.
    regra(n.ide.dhEmi < agora - 5.0 / (24 * 60) && (tpEmis == 1 || tpEmis == 3 || tpEmis == 6 || tpEmis == 7),
          "704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
    regra(n.ide.dhSaiEnt != 0, "705-Rejeição: NFC-e com data de entrada/saída");
    regra(n.ide.tpNF == tnfEntrada, "706-Rejeição: NFC-e para operação de entrada");
    regra(idDest != 1, "707-NFC-e para operação interestadual ou com o exterior");
    regra(tpImp != 4 && tpImp != 5, "709-Rejeição: NFC-e com formato de DANFE inválido");
    regra(tpEmis == 9 && ufEmit == QLatin1String("SP"), "712-Rejeição: NF-e com contingência off-line");
    regra(tpEmis == 3, "782-Rejeição: NFC-e não é autorizada pelo SCAN");
    regra(tpEmis == 6 || tpEmis == 7, "783-Rejeição: NFC-e não é autorizada pela SVC");
    regra(finNFe != 1, "715-Rejeição: Rejeição: NFC-e com finalidade inválida");
    regra(ConsumidorFinalToStr(n.ide.indFinal) == QLatin1String("0"),
          "716-Rejeição: NFC-e em operação não destinada a consumidor final");
    regra(indPres != 1 && indPres != 4, "717-Rejeição: NFC-e em operação não presencial");
    regra(indPres == 4 && ufEmit == QLatin1String("XX"),
          "785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
    regra(n.ide.NFref.Count() > 0, "708-Rejeição: NFC-e não pode referenciar documento fiscal");
    regra(!n.emit.IEST.isEmpty(), "718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
    // The address may come from the delivery place or from the recipient; the rule fails only when
    // both lack a street.
    regra(indPres == 4 && n.entrega.xLgr.isEmpty() && n.dest.enderDest.xLgr.isEmpty(),
          "787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
    regra(IndIEDestToStr(n.dest.indIEDest) != QLatin1String("9"),
          "789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
    regra(!n.dest.IE.isEmpty(), "729-Rejeição: NFC-e com informação da IE do destinatário");
    regra(!n.dest.ISUF.isEmpty(), "730-Rejeição: NFC-e com Inscrição Suframa");
    // Freight and carrier go together with home delivery: without it, freight must be 9 and no
    // carrier field may be filled; with it, the carrier's document and name become mandatory.
    regra(ModFreteToStr(t.modFrete) != QLatin1String("9") && indPres != 4, "753-Rejeição: NFC-e com Frete");
    regra(indPres != 4 &&
              (!t.transporta.CNPJCPF.isEmpty() || !t.transporta.xNome.isEmpty() || !t.transporta.IE.isEmpty() ||
               !t.transporta.xEnder.isEmpty() || !t.transporta.xMun.isEmpty() || !t.transporta.UF.isEmpty()),
          "754-Rejeição: NFC-e com dados do Transportador");
    regra(indPres == 4 && (t.transporta.CNPJCPF.isEmpty() || t.transporta.xNome.isEmpty()),
          "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
    regra(t.retTransp.vServ > 0 || t.retTransp.vBCRet > 0 || t.retTransp.pICMSRet > 0 || t.retTransp.vICMSRet > 0 ||
              !t.retTransp.CFOP.isEmpty() || t.retTransp.cMunFG > 0,
          "755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
    regra(!t.veicTransp.placa.isEmpty() || !t.veicTransp.UF.isEmpty() || !t.veicTransp.RNTC.isEmpty(),
          "756-Rejeição: NFC-e com dados do veículo de Transporte");
    regra(t.reboque.Count() > 0, "757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
    regra(!t.vagao.isEmpty(), "758-Rejeição: NFC-e com dados do Vagão de Transporte");
    regra(!t.balsa.isEmpty(), "759-Rejeição: NFC-e com dados da Balsa de Transporte");
    regra(temFat || n.cobr.dup.Count() > 0, "760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
    regra(n.pag.Count() == 0, "769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
    regra(!n.compra.xNEmp.isEmpty() || !n.compra.xPed.isEmpty() || !n.compra.xCont.isEmpty(),
          "762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
    regra(!n.cana.safra.isEmpty() || !n.cana.ref.isEmpty() || n.cana.forDia.Count() > 0 || n.cana.deduc.Count() > 0,
          "763-Rejeição: NFC-e com dados de aquisição de Cana");
  }
  // Rules for the NF-e proper, several of them the mirror image of the consumer note's.
  if (nfe) {
    // An exit date of 0, meaning not given, makes a large negative difference and passes here; the
    // two rules after it would reject it, so they test for 0 first.
    regra(n.ide.dhSaiEnt - recepcao > 30, "504-Rejeição: Data de Entrada/Saída posterior ao permitido");
    regra(n.ide.dhSaiEnt != 0 && recepcao - n.ide.dhSaiEnt > 30,
          "505-Rejeição: Data de Entrada/Saída anterior ao permitido");
    regra(n.ide.dhSaiEnt != 0 && n.ide.dhSaiEnt < n.ide.dhEmi,
          "506-Rejeição: Data de Saída menor que a Data de Emissão");
    regra(tpImp == 4 || tpImp == 5, "710-Rejeição: NF-e com formato de DANFE inválido");
    regra(tpEmis == 9, "711-Rejeição: NF-e com contingência off-line");
    // A complementary note must reference exactly one note. None and more than one give different
    // codes, and only with exactly one does the comparison below have a definite item to read.
    regra(finNFe == 2 && n.ide.NFref.Count() == 0, "254-Rejeição: NF-e complementar não possui NF referenciada");
    regra(finNFe == 2 && n.ide.NFref.Count() > 1, "255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
    if (finNFe == 2 && n.ide.NFref.Count() == 1) {
      const TNFrefCollectionItem* r = n.ide.NFref.Items(0);
      const QString emit = kvfiscal::SomenteDigitos(n.emit.CNPJCPF);
      // True means the issuers differ. The reference of the refNF group is used if its CNPJ is
      // filled, otherwise that of refNFP. When neither holds a document, as with a note referenced
      // in another way, the result is false and the rule passes.
      const bool cnpj = !r->refNF.CNPJ.isEmpty()
                            ? kvfiscal::SomenteDigitos(r->refNF.CNPJ) != emit
                            : !r->refNFP.CNPJCPF.isEmpty() && kvfiscal::SomenteDigitos(r->refNFP.CNPJCPF) != emit;
      regra(cnpj, "269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
      const int ufEmitCod = UFparaCodigo(ufEmit);
      // Here the note number, not the document, shows which of the two groups is in use; with
      // neither filled there is nothing to compare.
      const bool uf = r->refNF.nNF > 0 ? r->refNF.cUF != ufEmitCod : r->refNFP.nNF > 0 && r->refNFP.cUF != ufEmitCod;
      regra(uf, "678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
    }
    regra(finNFe == 4 && n.ide.NFref.Count() == 0, "321-Rejeição: NF-e devolução não possui NF referenciada");
    regra(indPres == 4, "794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
    regra(!docDest.isEmpty() && docDest.size() <= 11 && !ValidarCPF(docDest),
          "237-Rejeição: CPF do destinatário inválido");
    regra(idDest == 2 && n.dest.CNPJCPF.isEmpty(), "721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
    // idDest is 1 for an operation inside the state, 2 between states and 3 abroad; the rules from
    // here on check the recipient's data against it.
    regra(idDest == 1 && !n.dest.idEstrangeiro.isEmpty() && ConsumidorFinalToStr(n.ide.indFinal) != QLatin1String("1"),
          "723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
    regra(n.dest.xNome.isEmpty(), "724-Rejeição: NF-e sem o nome do destinatário");
    regra(n.dest.enderDest.xLgr.isEmpty(), "726-Rejeição: NF-e sem a informação de endereço do destinatário");
    regra(n.dest.enderDest.UF == QLatin1String("EX") && n.dest.enderDest.cMun != 9999999,
          "509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
    // This rule and the next work as a pair: abroad requires UF "EX", and an interstate operation
    // forbids it.
    regra(idDest == 3 && n.dest.enderDest.UF != QLatin1String("EX"),
          "727-Rejeição: Operação com Exterior e UF diferente de EX");
    regra(idDest == 2 && n.dest.enderDest.UF == QLatin1String("EX"),
          "771-Rejeição: Operação Interestadual e UF de destino com EX");
    // A buyer from another state who is served in person, indPres 1, still makes an internal
    // operation, so that case is exempt.
    regra(idDest == 1 && n.dest.enderDest.UF != ufEmit && indPres != 1,
          "773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
    regra(idDest == 3 && IndIEDestToStr(n.dest.indIEDest) != QLatin1String("9"),
          "790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
    // The payment group changes sides with the layout: refused in an NF-e before 4.00, required
    // from 4.00 on.
    regra(!v400 && n.pag.Count() > 0, "768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
    if (v400) {
      regra(n.pag.Count() == 0, "769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");
      regra(
          indPres == 5 && n.ide.NFref.Count() == 0,
          "864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF referenciada");
      regra(idDest == 2 && (!t.veicTransp.placa.isEmpty() || !t.veicTransp.UF.isEmpty() ||
                            !t.veicTransp.RNTC.isEmpty() || t.reboque.Count() > 0),
            "868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
      // The bill and its instalments are checked only for normal (1) and complementary (2) notes.
      if (finNFe == 1 || finNFe == 2) {
        const TFat& f = n.cobr.fat;
        // The bill's values and its instalments as the XML prints them, each at the
        // cent: the authority adds up and compares those.
        const Currency vOrig = impresso(f.vOrig), vDesc = impresso(f.vDesc), vLiq = impresso(f.vLiq);
        regra(vOrig < vDesc, "895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
        // An original value of 100.00 with a discount of 10.00 needs a net value of 90.00. A note
        // without a bill has three zeros, 0 equals 0 - 0, and it passes.
        regra(vLiq != vOrig - vDesc,
              "896-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");
        // The time of day is cut off so that an instalment due on the day of issue is not taken as
        // earlier than the note.
        TDateTime anterior = std::floor(n.ide.dhEmi);
        Currency somaDup = 0;
        for (int i = 0; i < n.cobr.dup.Count(); ++i) {
          const TDupCollectionItem* d = n.cobr.dup.Items(i);
          regra(d->nDup.isEmpty(), "857-Rejeição: Número da parcela inválido ou não informado");
          regra(d->dVenc < std::floor(n.ide.dhEmi),
                "894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
          // The first instalment is compared with the issue day, so if it falls before that day it
          // raises both this rule and 894. Equal due dates pass.
          regra(
              d->dVenc < anterior,
              "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela anterior");
          // Moved forward only after the tests, so the next instalment is compared with this one;
          // the order of the collection therefore matters.
          anterior = d->dVenc;
          somaDup += impresso(d->vDup);
        }
        // The instalments may not exceed the net value nor fall short of original minus discount,
        // which leaves a single accepted sum when the net value is right. For 100.00, three times
        // 33.33 gives 99.99 and is rejected; one instalment must be 33.34. A net value of 0 skips
        // the upper limit.
        if (n.cobr.dup.Count() > 0)
          regra((vLiq > 0 && somaDup > vLiq) || somaDup < vOrig - vDesc,
                "872-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
      }
    }
  }
  // Each authorised document is checked by its length, up to 11 digits as a CPF and above that as
  // a CNPJ.
  for (int i = 0; i < n.autXML.Count(); ++i) {
    const QString d = kvfiscal::SomenteDigitos(n.autXML.Items(i)->CNPJCPF);
    regra(d.size() <= 11 && !ValidarCPF(d), "325-Rejeição: CPF autorizado para download inválido");
    regra(d.size() > 11 && !ValidarCNPJ(d), "323-Rejeição: CNPJ autorizado para download inválido");
  }

  // Items.
  Currency sBC = 0, sICMS = 0, sDeson = 0, sBCST = 0, sST = 0, sProd = 0, sFrete = 0, sSeg = 0, sDesc = 0, sII = 0,
         sIPI = 0;
  // PIS and COFINS have two sums each: those ending in Serv take the service items and are
  // compared with the ISSQN totals, the others with the ICMS totals.
  Currency sPIS = 0, sCOFINS = 0, sOutro = 0, sPISServ = 0, sCOFINSServ = 0, sFCP = 0, sFCPST = 0, sFCPSTRet = 0,
         sIPIDevol = 0;
  Currency sTotTrib = 0, sPISST = 0, sCOFINSST = 0;
  // One item is enough to set any of these flags, and they are used only after the loop: the first
  // waives the check of the note's total, the second leaves tax substitution out of it, and the
  // third waives rule 772.
  bool cfopImportacao = false, faturamentoDireto = false, combOutraUF = false;
  for (int i = 0; i < n.det.Count(); ++i) {
    const TDetCollectionItem* it = n.det.Items(i);
    const TProd& p = it->prod;
    const TImposto& im = it->imposto;
    // Closes the bracket that the item messages leave open, giving "[nItem: 3]"; a new item
    // message therefore has to end with "[nItem: ".
    const QString sufixo = QString::number(p.nItem) + u']';
    auto regraItem = [&](bool rejeita, const char* msg) {
      if (rejeita) erros << QString::fromUtf8(msg) + sufixo;
    };
    // An item is a service if its NCM is "00" or it has a service list code. This frees it from
    // the full NCM and decides which sums its values enter.
    const bool servico = p.NCM.trimmed() == QLatin1String("00") || !im.ISSQN.cListServ.isEmpty();
    const QString cst = CSTICMSToStr(im.ICMS.CST);
    // A CFOP beginning with 3 is an entry from abroad.
    if (p.CFOP.startsWith(u'3')) cfopImportacao = true;
    if (TpOpToStr(p.veicProd.tpOp) == QLatin1String("2")) faturamentoDireto = true;
    // Fuel consumed in a state other than the issuer's explains an interstate operation whose
    // recipient is in the issuer's own state.
    if (v400 && !p.comb.UFCons.isEmpty() && p.comb.UFCons != ufEmit) combOutraUF = true;
    regraItem(!servico && p.NCM.trimmed().size() < 8,
              "777-Rejeição: Obrigatória a informação do NCM completo [nItem: ");
    if (nfce) {
      regraItem(!QStringLiteral("XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933")
                     .contains(kvfiscal::SomenteDigitos(p.CFOP)),
                "725-Rejeição: NFC-e com CFOP inválido [nItem: ");
      // A consumer note accepts no item outside its total, so an item marked "0" is rejected here
      // and is also left out of the sums below.
      regraItem(IndTotToStr(p.indTot) == QLatin1String("0"),
                "774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ");
      regraItem(!p.veicProd.chassi.isEmpty(), "736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ");
      regraItem(p.med.Count() > 0, "737-Rejeição: NFC-e com grupo de Medicamentos [nItem: ");
      regraItem(p.arma.Count() > 0, "738-Rejeição: NFC-e com grupo de Armamentos [nItem: ");
      regraItem(!p.nRECOPI.isEmpty(), "348-Rejeição: NFC-e com grupo RECOPI [nItem: ");
      regraItem(cst == QLatin1String("50"), "766-Rejeição: NFC-e com CST 50-Suspensão [nItem: ");
      regraItem(cst == QLatin1String("51"), "740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ");
      regraItem(im.ICMS.CST == cstPart10 || im.ICMS.CST == cstPart90,
                "741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ");
      regraItem(!im.IPI.cEnq.isEmpty() || im.IPI.vBC != 0 || im.IPI.qUnid != 0 || im.IPI.vUnid != 0 ||
                    im.IPI.pIPI != 0 || im.IPI.vIPI != 0,
                "742-Rejeição: NFC-e com grupo do IPI [nItem: ");
      // A CFOP of an entry from abroad is enough to fail, even with all import tax values at zero.
      regraItem(im.II.vBC > 0 || im.II.vDespAdu > 0 || im.II.vII > 0 || im.II.vIOF > 0 || p.CFOP.startsWith(u'3'),
                "743-Rejeição: NFC-e com grupo do II [nItem: ");
      regraItem(
          im.PISST.vBC > 0 || im.PISST.pPIS > 0 || im.PISST.qBCProd > 0 || im.PISST.vAliqProd > 0 || im.PISST.vPIS > 0,
          "746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ");
      regraItem(im.COFINSST.vBC > 0 || im.COFINSST.pCOFINS > 0 || im.COFINSST.qBCProd > 0 ||
                    im.COFINSST.vAliqProd > 0 || im.COFINSST.vCOFINS > 0,
                "749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ");
    }
    // This one product code decides all the GLP rules, both those that require its fields and the
    // one that forbids them for other products.
    const bool glp = p.comb.cProdANP == 210203001;
    regraItem(nfe && v400 && glp && !(p.comb.vPart > 0),
              "856-Rejeição: Campo valor de partida não preenchido para produto GLP [nItem: ");
    // The tax may differ by one cent from base times rate: 150.00 at 18% gives 27.00, so 26.99 to
    // 27.01 pass. The extra 1e-9 keeps a difference of exactly one cent from failing through
    // binary rounding. Base and tax are taken at the cent, the rate as it is. Other CST values and
    // other purposes are not tested.
    regraItem((cst == QLatin1String("00") || cst == QLatin1String("10") || cst == QLatin1String("20") ||
               cst == QLatin1String("70")) &&
                  finNFe == 1 &&
                  std::fabs(double(impresso(im.ICMS.vICMS)) -
                            double(impresso(im.ICMS.vBC)) * double(im.ICMS.pICMS) / 100.0) > 0.01 + 1e-9,
              "528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ");
    regraItem(MotDesICMSToStr(im.ICMS.motDesICMS) == QLatin1String("7") && n.dest.ISUF.isEmpty(),
              "625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ");
    // Any single filled ISSQN field makes the item count as taxed by it, which requires the
    // issuer's municipal registration.
    regraItem(n.emit.IM.isEmpty() && (im.ISSQN.vBC > 0 || im.ISSQN.vAliq > 0 || im.ISSQN.vISSQN > 0 ||
                                      im.ISSQN.cMunFG > 0 || !im.ISSQN.cListServ.isEmpty()),
              "530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ");
    regraItem(im.ISSQN.cMunFG > 0 && !ValidarMunicipio(im.ISSQN.cMunFG),
              "287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ");
    if (v400) {
      // The text "SEM GTIN" declares that the product has no code, so it counts as absent and
      // skips the digit and prefix checks. An empty field counts as absent too, but rule 889
      // rejects it for cEAN.
      const bool ean = !p.cEAN.isEmpty() && p.cEAN != QLatin1String("SEM GTIN");
      const bool eanTrib = !p.cEANTrib.isEmpty() && p.cEANTrib != QLatin1String("SEM GTIN");
      regraItem(ean && !ValidarGTIN(p.cEAN), "611-Rejeição: GTIN (cEAN) inválido [nItem: ");
      regraItem(ean && !ValidarPrefixoGTIN(p.cEAN), "882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ");
      // This rule and 886 make the two codes go together: both given or both absent.
      regraItem(ean && !eanTrib,
                "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ");
      regraItem(eanTrib && !ValidarGTIN(p.cEANTrib),
                "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ");
      regraItem(eanTrib && !ValidarPrefixoGTIN(p.cEANTrib),
                "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ");
      regraItem(eanTrib && !ean,
                "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ");
      regraItem(p.cEAN.isEmpty(), "889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ");
      regraItem(
          IndEscalaToStr(p.indEscala) == QLatin1String("N") && p.CNPJFab.isEmpty(),
          "879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante [nItem: ");
      regraItem(!p.CNPJFab.isEmpty() && !ValidarCNPJ(p.CNPJFab),
                "489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ");
      regraItem(glp && p.uTrib.toUpper() != QLatin1String("KG"),
                "854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ");
      // Each batch is checked by itself, so one item can report the same rule several times. A
      // batch made and expiring on the same date passes.
      for (int r = 0; r < p.rastro.Count(); ++r) {
        const TRastroCollectionItem* ra = p.rastro.Items(r);
        regraItem(ra->dFab > n.ide.dhEmi,
                  "877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ");
        regraItem(ra->dFab > ra->dVal, "870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ");
      }
      // Reported once for each medicine with an ANVISA code when the item has no batch at all.
      for (int m = 0; m < p.med.Count(); ++m)
        regraItem(!p.med.Items(m)->cProdANVISA.isEmpty() && p.rastro.Count() == 0,
                  "873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ");
      regraItem(
          !glp && (p.comb.pGLP > 0 || p.comb.pGNn > 0 || p.comb.pGNi > 0),
          "461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente de GLP [nItem: ");
      // Shares of 60, 30 and 10 pass. The sum is compared at two decimals, so 99.996 counts as
      // 100.00 while 99.99 is rejected.
      regraItem(
          glp && difere(p.comb.pGLP + p.comb.pGNn + p.comb.pGNi, 100),
          "855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 [nItem: ");
    }
    // Items outside the total stop here. The line has to stay below the rules and the flags, which
    // apply to them too, and above the sums, which do not.
    if (IndTotToStr(p.indTot) != QLatin1String("1")) continue;
    // Each item's values as printed, so the sums are those the authority makes.
    sBC += impresso(im.ICMS.vBC);
    // Rounding each item before adding matters: two items of 10.005 are printed as 10.01 each and
    // add up to 20.02, while the unrounded sum would be 20.01.
    sICMS += impresso(im.ICMS.vICMS);
    sDeson += impresso(im.ICMS.vICMSDeson);
    sBCST += impresso(im.ICMS.vBCST);
    sST += impresso(im.ICMS.vICMSST);
    // A service's value stays out of the product total, as it enters the note's total through
    // ISSQNtot.vServ; with purpose 3 it is counted here all the same.
    if (!servico || finNFe == 3) sProd += impresso(p.vProd);
    sFrete += impresso(p.vFrete);
    sSeg += impresso(p.vSeg);
    sDesc += impresso(p.vDesc);
    sII += impresso(im.II.vII);
    sIPI += impresso(im.IPI.vIPI);
    (servico ? sPISServ : sPIS) += impresso(im.PIS.vPIS);
    (servico ? sCOFINSServ : sCOFINS) += impresso(im.COFINS.vCOFINS);
    sOutro += impresso(p.vOutro);
    sFCP += impresso(im.ICMS.vFCP);
    sFCPST += impresso(im.ICMS.vFCPST);
    sFCPSTRet += impresso(im.ICMS.vFCPSTRet);
    sIPIDevol += impresso(it->vIPIDevol);
    sTotTrib += impresso(im.vTotTrib);
    // PIS-ST, and COFINS-ST below, are added only when the item says they are part of the note's
    // value; the two sums feed the total calculated further down.
    if (IndSomaPISSTToStr(im.PISST.indSomaPISST) == QLatin1String("1")) sPISST += impresso(im.PISST.vPIS);
    if (IndSomaCOFINSSTToStr(im.COFINSST.indSomaCOFINSST) == QLatin1String("1"))
      sCOFINSST += impresso(im.COFINSST.vCOFINS);
  }
  const TICMSTot& tot = n.total.ICMSTot;
  // Placed after the loop because it needs combOutraUF. A note from a company to its own CNPJ is
  // exempt as well.
  regra(idDest == 2 && n.dest.enderDest.UF == ufEmit &&
            kvfiscal::SomenteDigitos(n.dest.CNPJCPF) != kvfiscal::SomenteDigitos(n.emit.CNPJCPF) && !combOutraUF,
        "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
  // From here each sum is compared with the total the note declares, at the cent; a note without
  // items needs these totals to be zero.
  regra(difere(sBC, tot.vBC), "531-Rejeição: Total da BC ICMS difere do somatório dos itens");
  regra(difere(sICMS, tot.vICMS), "532-Rejeição: Total do ICMS difere do somatório dos itens");
  regra(difere(sDeson, tot.vICMSDeson), "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens");
  regra(difere(sBCST, tot.vBCST), "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens");
  regra(difere(sST, tot.vST), "534-Rejeição: Total do ICMS-ST difere do somatório dos itens");
  regra(difere(sProd, tot.vProd), "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens");
  regra(difere(sFrete, tot.vFrete), "535-Rejeição: Total do Frete difere do somatório dos itens");
  regra(difere(sSeg, tot.vSeg), "536-Rejeição: Total do Seguro difere do somatório dos itens");
  regra(difere(sDesc, tot.vDesc), "537-Rejeição: Total do Desconto difere do somatório dos itens");
  regra(difere(sII, tot.vII), "601-Rejeição: Total do II difere do somatório dos itens");
  regra(difere(sIPI, tot.vIPI), "538-Rejeição: Total do IPI difere do somatório dos itens");
  regra(difere(sPIS, tot.vPIS), "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS");
  regra(difere(sCOFINS, tot.vCOFINS), "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS");
  regra(difere(sOutro, tot.vOutro), "604-Rejeição: Total do vOutro difere do somatório dos itens");
  // The service sums are compared with the ISSQN totals, so an item wrongly taken as a service
  // shows up in this rule and also in 602.
  regra(difere(sPISServ, n.total.ISSQNtot.vPIS),
        "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN");
  regra(difere(sCOFINSServ, n.total.ISSQNtot.vCOFINS),
        "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN");
  regra(difere(sFCP, tot.vFCP), "861-Rejeição: Total do FCP difere do somatório dos itens");
  // The FCP ST, retained FCP and returned IPI totals are checked only for model 55.
  regra(nfe && difere(sFCPST, tot.vFCPST), "862-Rejeição: Total do FCP ST difere do somatório dos itens");
  regra(nfe && difere(sFCPSTRet, tot.vFCPSTRet),
        "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens");
  regra(nfe && difere(sIPIDevol, tot.vIPIDevol), "863-Rejeição: Total do IPI devolvido difere do somatório dos itens");
  // The note's total from the totals as printed.
  const auto I = impresso;
  // Products 100.00, freight 10.00 and IPI 5.00 less a discount of 8.00 give 107.00. The service
  // value is added separately because the product sum leaves services out.
  Currency calculado = I(tot.vProd) + I(tot.vFrete) + I(tot.vSeg) + I(tot.vOutro) + I(tot.vII) + I(tot.vIPI) +
                       I(n.total.ISSQNtot.vServ) + sPISST + sCOFINSST - (I(tot.vDesc) + I(tot.vICMSDeson));
  // Direct billing leaves these three values out of the total. In the other cases an ST of 12.00
  // would raise the 107.00 to 119.00.
  if (!faturamentoDireto) calculado += I(tot.vST) + I(tot.vFCPST) + I(tot.vIPIDevol);
  // The total may have the exempted ICMS deducted or not: with 100.00 of products and 7.00
  // exempted, both 93.00 and 100.00 pass. A single import item turns the check off for the whole
  // note.
  regra(!cfopImportacao && difere(calculado, tot.vNF) && difere(calculado + sDeson, tot.vNF),
        "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
  regra(difere(sTotTrib, tot.vTotTrib),
        "685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
  // The payments, the change and the note's total as printed.
  Currency somaPag = 0;
  const Currency vNF = I(tot.vNF), vTroco = I(n.pag.vTroco);
  // Code 90 means no payment; it is refused in a normal or complementary consumer note and
  // required in a return.
  bool pag90 = false;
  for (int i = 0; i < n.pag.Count(); ++i) {
    somaPag += I(n.pag.Items(i)->vPag);
    if (FormaPagamentoToStr(n.pag.Items(i)->tPag) == QLatin1String("90")) pag90 = true;
  }
  if (nfce && v400 && (finNFe == 1 || finNFe == 2)) {
    regra(pag90, "899-Rejeição: Informado incorretamente o campo meio de pagamento");
    // Paying less than the total is an error only in the consumer note; paying more is dealt with
    // by the change rules that follow.
    regra(vNF > somaPag, "865-Rejeição: Total dos pagamentos menor que o total da nota");
  }
  if (v400 && (finNFe == 1 || finNFe == 2)) {
    // Without change, the payments may not exceed the total: 50.00 paid for 47.30 needs the change
    // filled in.
    regra(vTroco == 0 && somaPag > vNF,
          "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
    // Payments less change must give the total: 50.00 with change of 2.70 matches 47.30. The two
    // rules exclude each other, one for no change and one for some.
    regra(vTroco > 0 && difere(vNF, somaPag - vTroco), "869-Rejeição: Valor do troco incorreto");
  }
  // A return must have 90 in each of its payments, and each one that differs adds the message
  // again.
  if (v400 && finNFe == 4)
    for (int i = 0; i < n.pag.Count(); ++i)
      regra(FormaPagamentoToStr(n.pag.Items(i)->tPag) != QLatin1String("90"),
            "871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
  // Before 4.00 the change is not taken into account here, so the payments of a consumer note have
  // to equal its total.
  regra(nfce && !v400 && difere(somaPag, tot.vNF),
        "767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");

  if (erros.isEmpty()) {
    // Clears the text of an earlier run, so a corrected note does not keep its old errors.
    ErroRegrasdeNegocios.clear();
    return true;
  }
  // The note's number goes first because TNotasFiscais joins the texts of several notes into one;
  // after it comes one failed rule per line.
  ErroRegrasdeNegocios = QStringLiteral("Erro(s) nas Regras de negócios da nota: ") + QString::number(n.ide.nNF) +
                         QStringLiteral("\r\n") + erros.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  return false;
}
