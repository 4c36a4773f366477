/*
 * Builds the services invoice in code and adapts it to currency and country. The constructor
 * places named elements at fixed coordinates in a header, a detail and a summary band, then finds
 * the ones callers fill by name and keeps their pointers. The customer block reads the Cliente
 * query, which gets its connection here but no statement, while the detail band walks the item
 * source passed in. The captions have to be filled before Monta runs, because Monta may copy one
 * of them into another.
 */
#include "reports/EstFtE.h"

#include "db/KvConnect.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

TFaturaEspecial::TFaturaEspecial(TZConnection* Rede, TDataSource* Itens) {
  Cliente.SetConnection(Rede);
  Fatura = std::make_unique<TRLReport>(QStringLiteral("FaturaEspecial"));
  TRLReport* r = Fatura.get();
  r->Font = fonte(8);
  r->Margins = {10, 10, 10, 10};
  r->DataSource = Itens;
  r->Title = QStringLiteral("Fatura Completa");

  auto* cab = new TRLBand(r, btHeader, QStringLiteral("QrCabecalho"));
  cab->Height = 352;
  // The layout's right edge is at 718 units: 560 + 158 for the title, 612 + 106 for the values
  // under it and 600 + 118 for the item total. A moved element should keep within it.
  Imagem = poe(new TRLImage(cab, QStringLiteral("Imagem")), 0, 0, 120, 60);
  Imagem->Stretch = Imagem->Proportional = Imagem->Center = true;
  rotulos(cab, {{"LbFaturaTitulo", "Fatura", 560, 0, 158, 14, true},
                {"LbNumero", "Número:", 560, 22, 50},
                {"QrFatura", "", 612, 22, 106, 8, true},
                {"LbEmissao", "Emissão:", 560, 36, 50},
                {"QrMensagem", "", 130, 4, 420, 8, true},
                {"QrDados", "", 130, 18, 420},
                {"LbCNPJEmpresa", "CNPJ:", 130, 32, 40},
                {"QrCNPJ", "", 172, 32, 200},
                {"LbNatureza", "Natureza:", 130, 46, 50},
                {"QrNatureza", "", 182, 46, 300}});
  // The emission comes from the system clock through itNow, so it is not among the captions the
  // caller fills.
  auto* emissao = poe(new TRLSystemInfo(cab, QStringLiteral("QrEmissao"), itNow), 612, 36, 106, 12);
  emissao->SetFont(fonte(7));
  linha(cab, QStringLiteral("Linha1"), 66);
  // The customer.
  rotulos(cab, {{"LbCliente", "Cliente:", 0, 72, 60},
                {"LbRazao", "R.Social", 0, 86, 60},
                {"LbCPF", "CPF/CNPJ:", 0, 100, 60},
                {"CpfCnpj", "", 62, 100, 200},
                {"LbEndereco", "Endereço:", 0, 114, 60},
                {"LbEstado", "Estado:", 0, 128, 60},
                {"LbCep", "CEP:", 200, 128, 40},
                {"LbInscricaoEstadual", "Insc.Est.:", 0, 142, 60},
                {"LbInscricaoMunicipal", "Insc.Municipal:", 260, 142, 80},
                {"LbFoneCom", "Fone Com.", 0, 156, 60},
                {"LbFoneRes", "Res:", 240, 156, 30},
                {"LbFax", "FAX:", 480, 156, 30}});
  // These fields name DsCliente and not the report's own source, so the customer block stays on
  // the customer's row while the report walks the items.
  campos(cab, &DsCliente,
         {{"Fantasia", "fantasia", 62, 72, 656, 8, true},
          {"Nome", "nome", 62, 86, 656},
          {"Endereco", "endereco", 62, 114, 400},
          {"Bairro", "bairro", 466, 114, 120},
          {"Cidade", "cidade", 590, 114, 128},
          {"Estado", "uf", 62, 128, 40},
          {"Cep", "cep", 242, 128, 100},
          {"QrInscricaoEstadual", "inscricaoestadual", 62, 142, 190},
          {"QrInscricaoMunicipal", "inscricaomunicipal", 342, 142, 190},
          {"FoneCom", "fonecomercial", 62, 156, 170},
          {"FoneResidencial", "foneresidencial", 272, 156, 170},
          {"Fax", "fax", 512, 156, 170}});
  linha(cab, QStringLiteral("Linha2"), 172);
  rotulo(cab, QStringLiteral("LbExtenso"), QStringLiteral("Valor por Extenso"), 0, 176, 200, 7, true);
  QrExtenso = poe(new TRLMemo(cab, QStringLiteral("QrExtenso")), 0, 190, 718, 48);
  QrExtenso->WordWrap = true;
  // The box keeps its 48 units and ends at 238, just above the headings at 242. If it grew with
  // its text, long amounts in words would run over them.
  QrExtenso->AutoSize = false;
  rotulos(cab, {{"LbNumeroFatura", "Fatura Número", 0, 242, 120, 7, true},
                {"QrNumeroFatura", "", 0, 256, 200},
                {"LbVencimento", "Vencimento", 240, 242, 100, 7, true},
                {"QrVencimento", "", 240, 256, 100},
                {"LbValor", "Valor", 420, 242, 100, 7, true},
                {"M1", "R$", 420, 256, 24},
                {"QrValorFatura", "", 446, 256, 100}});
  // The withholdings and the net amount, two columns of three.
  rotulos(cab, {{"LbCsll", "C.S.L.L.", 0, 276, 180},         {"M3", "R$", 182, 276, 24},
                {"QrCSLL", "", 206, 276, 110},               {"LbPis", "P.I.S.", 0, 290, 180},
                {"M4", "R$", 182, 290, 24},                  {"QrPIS", "", 206, 290, 110},
                {"LbCofins", "COFINS", 0, 304, 180},         {"M5", "R$", 182, 304, 24},
                {"QrCOFINS", "", 206, 304, 110},             {"LbImpostoRenda", "Imposto de Renda Retido na Fonte", 360, 276, 200},
                {"M2", "R$", 562, 276, 24},                  {"QrImposto", "", 586, 276, 110},
                {"LbLiquido", "Líquido a Receber", 360, 304, 200, 8, true},
                {"M6", "R$", 562, 304, 24, 8, true},         {"QrLiquido", "", 586, 304, 110, 8, true}});
  // The six amounts are aligned right so that their digits line up. The names must match those
  // placed above, since the element found is used at once.
  for (const char* n : {"QrValorFatura", "QrCSLL", "QrPIS", "QrCOFINS", "QrImposto", "QrLiquido"})
    ache<TRLLabel>(cab, n)->Alignment = Alinhamento::Direita;
  linha(cab, QStringLiteral("Linha3"), 324);
  rotulos(cab, {{"LbDescricao", "Descrição dos Serviços", 0, 332, 560, 8, true},
                {"LbPagar", "Preço Total", 600, 332, 118, 8, true}});
  ache<TRLLabel>(cab, "LbPagar")->Alignment = Alinhamento::Direita;

  auto* det = new TRLBand(r, btDetail, QStringLiteral("Detalhe"));
  det->Height = 14;
  campos(det, Itens, {{"QrDetalhada", "Detalhada", 0, 0, 580}, {"QrTotal", "Total", 600, 0, 118}});
  auto* total = ache<TRLDBText>(det, "QrTotal");
  total->Alignment = Alinhamento::Direita;
  // Two decimals are forced, so a total of 1234.5 is printed with 50 cents.
  total->DisplayMask = QStringLiteral("#,##0.00");
  // The services' total, the document's, leaves out a removed item; so does the list.
  det->BeforePrint = [Itens](TRLBand*, bool& Imprime) {
    // The test reads the item current when the band is about to print. Imprime is left as it was
    // for the other items, so whatever value it came in with still holds for them.
    if (ItemRemovido(Itens)) Imprime = false;
  };

  // The summary band prints once, after the last item.
  auto* rod = new TRLBand(r, btSummary, QStringLiteral("Rodape"));
  rod->Height = 80;
  linha(rod, QStringLiteral("Linha4"), 2);
  rotulos(rod, {{"LbTotalNota", "Total  dos Serviços R$ :", 440, 6, 170, 8, true},
                {"QrTotalNota", "", 612, 6, 106, 8, true}});
  ache<TRLLabel>(rod, "LbTotalNota")->Alignment = Alinhamento::Direita;
  ache<TRLLabel>(rod, "QrTotalNota")->Alignment = Alinhamento::Direita;
  QRMemo1 = poe(new TRLMemo(rod, QStringLiteral("QRMemo1")), 0, 24, 718, 14);
  // This memo starts 14 units high and grows with its text. It can do so because it is the last
  // element of the band, with nothing placed below it.
  QRMemo1->AutoSize = QRMemo1->WordWrap = true;

  // The search starts at the report and so reaches the elements of all three bands, which is why a
  // name must be unique in the whole report. The pointers kept below are not deleted by this class
  // and are of use only while Fatura exists.
  auto* c = static_cast<TRLContainer*>(r);
  const auto lb = [c](const char* n) { return ache<TRLLabel>(c, n); };
  QrFatura = lb("QrFatura");
  QrNatureza = lb("QrNatureza");
  QrCNPJ = lb("QrCNPJ");
  QrMensagem = lb("QrMensagem");
  QrDados = lb("QrDados");
  CpfCnpj = lb("CpfCnpj");
  LbCPF = lb("LbCPF");
  LbCep = lb("LbCep");
  LbInscricaoEstadual = lb("LbInscricaoEstadual");
  LbInscricaoMunicipal = lb("LbInscricaoMunicipal");
  QrInscricaoEstadual = ache<TRLDBText>(c, "QrInscricaoEstadual");
  QrInscricaoMunicipal = ache<TRLDBText>(c, "QrInscricaoMunicipal");
  QrNumeroFatura = lb("QrNumeroFatura");
  QrVencimento = lb("QrVencimento");
  QrValorFatura = lb("QrValorFatura");
  LbCsll = lb("LbCsll");
  QrCSLL = lb("QrCSLL");
  LbPis = lb("LbPis");
  QrPIS = lb("QrPIS");
  LbCofins = lb("LbCofins");
  QrCOFINS = lb("QrCOFINS");
  LbImpostoRenda = lb("LbImpostoRenda");
  QrImposto = lb("QrImposto");
  QrLiquido = lb("QrLiquido");
  M1 = lb("M1");
  M2 = lb("M2");
  M3 = lb("M3");
  M4 = lb("M4");
  M5 = lb("M5");
  M6 = lb("M6");
  LbTotalNota = lb("LbTotalNota");
  QrTotalNota = lb("QrTotalNota");
}

// Members are destroyed in reverse order of declaration, so Fatura goes before DsCliente and
// Cliente, to which its fields are bound. Moving Fatura above them in the class would turn that
// round.
TFaturaEspecial::~TFaturaEspecial() = default;

// The currency symbol is set for every country; the rest applies to one country alone. Hidden
// elements are not shown again here, so a form adapted once stays adapted.
void TFaturaEspecial::Monta(const QString& Simbolo, const QString& Pais, const QString& Nif) {
  for (TRLLabel* m : {M1, M2, M3, M4, M5, M6}) m->Caption = Simbolo;
  LbTotalNota->Caption = QStringLiteral("Total  dos Serviços ") + Simbolo + QStringLiteral(" :");
  // Trimmed and put in capitals first, so " Angola " matches too. For another country the captions
  // and withholdings stay as the constructor built them.
  if (Pais.trimmed().toUpper() != u"ANGOLA") return;
  // Nif replaces the caption beside the number and not the number itself, which stays in CpfCnpj.
  LbCPF->Caption = Nif.trimmed().isEmpty() ? QStringLiteral("NIF") : Nif;
  LbCep->Caption = QStringLiteral("C.P.");
  // The element type is spelled out because the list mixes labels and database texts, from which
  // no common type could be deduced. M1 and M6 are left out: they stand beside the invoice amount
  // and the net amount, which remain visible.
  for (TRLElement* e : std::initializer_list<TRLElement*>{LbInscricaoMunicipal, QrInscricaoMunicipal, LbInscricaoEstadual,
                                                        QrInscricaoEstadual, LbCofins, QrCOFINS, M5, LbPis, QrPIS, M4,
                                                        LbImpostoRenda, QrImposto, M2, LbCsll, QrCSLL, M3})
    e->Visible = false;
  // With no withholdings shown, the net amount equals the invoice amount. The caption is copied as
  // it stands now, so a value put into QrValorFatura after this call would not reach QrLiquido.
  QrLiquido->Caption = QrValorFatura->Caption;
}
