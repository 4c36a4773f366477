/*
 * Builds the printed contracts in code and registers each builder under the file name that stands
 * for its template. A contract is one report: a title band with the picture, an optional company
 * heading and the customer's box, then the clauses, for model 4 two lists, and a closing band for
 * signatures. Content comes from the context's numbered datasets and named variables, bound when
 * the report is built and partly read while it prints. In the title band a running y is handed
 * from block to block, so each one starts where the last ended. The same function names the report
 * and its registration, which keeps the two equal.
 */
#include "reports/ModelosContrato.h"

#include "platform/KvBanco.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"

using namespace prgen;
using kv::rel::Alinhamento;

namespace {

// A caption followed by a customer's column on one line.
TRLDBText* dado(TRLContainer* pai, const QString& nome, const QString& legenda, TDataSource* ds, const QString& coluna,
                double x, double y, double w) {
  // The caption goes into Text beside the bound column; a BeforePrint handler receives the two
  // already joined, which the customer's name below relies on.
  auto* t = campo(pai, nome, ds, coluna, x, y, w, 9);
  t->Text = legenda;
  return t;
}

// The customer's block: name, document, identity and address.
double blocoCliente(TRLBand* b, const ContextoModelo& c, double y, bool compacto) {
  // Returns the y below the block: 16 further for the one-line compact form, 46 for the three-line
  // form. The caller places the bottom of its band from it.
  TDataSource* cli = c.Dados(2);
  // Exactly "CGC" selects the company's document; an empty or different value prints the customer
  // as a person with a CPF.
  const bool cnpj = c.Variavel(QStringLiteral("TituloTerciario")) == u"CGC";
  // Inside the customer's box, 4 units from its sides.
  auto* nome = dado(b, QStringLiteral("ClienteNome"), QStringLiteral("CONTRATANTE: "), cli, QStringLiteral("nome"), 4,
                    y, compacto ? 436 : LarguraA4 - 8);
  nome->SetFont(fonte(9, true));
  // A customer without a company name is named by its trade name.
  nome->BeforePrint = [cli](TRLCustomText*, QString& t, bool&) {
    // An empty name leaves just the caption once trimmed. The row check comes before the trade
    // name is read, so an empty dataset keeps the bare caption.
    if (t.trimmed() == QLatin1String("CONTRATANTE:") && TemLinhas(cli))
      t = QStringLiteral("CONTRATANTE: ") + cli->DataSet()->FieldByName(QStringLiteral("fantasia"))->AsString();
  };
  // In compact form the name ends at 4 + 436 = 440, which leaves the rest of the same line, from
  // 444, to the document. Otherwise the document starts a second line, shared with the identity.
  dado(b, QStringLiteral("ClienteDocumento"), cnpj ? QStringLiteral("CNPJ: ") : QStringLiteral("CPF: "), cli,
       cnpj ? QStringLiteral("cgc") : QStringLiteral("cpf"), compacto ? 444 : 4, compacto ? y : y + 14, 270);
  if (compacto) return y + 16;
  dado(b, QStringLiteral("ClienteIdentidade"), cnpj ? QStringLiteral("IE/RG: ") : QStringLiteral("RG: "), cli,
       QStringLiteral("identidade"), 280, y + 14, 434);
  auto* endereco = poe(new TRLDBText(b, QStringLiteral("ClienteEndereco")), 4, y + 28, LarguraA4 - 8, 12);
  endereco->DataSource = cli;
  endereco->SetFont(fonte(9));
  endereco->BeforePrint = [cli](TRLCustomText*, QString& t, bool&) {
    // Without a customer row the text stays as it came and no field is read.
    if (!TemLinhas(cli)) return;
    // The fields are read at print time through the captured data source pointer, so that source
    // has to outlive the printing.
    const auto v = [cli](const char* n) { return cli->DataSet()->FieldByName(QString::fromLatin1(n))->AsString(); };
    t = QStringLiteral("Endereço: ") + v("endereco") + QStringLiteral(", ") + v("numero") + QStringLiteral(" - ") +
        v("bairro") + QStringLiteral(" - ") + v("cidade") + QStringLiteral("/") + v("uf") + QStringLiteral(" - CEP ") +
        v("cep");
  };
  // The text is built by BeforePrint; the field only makes the element a data text.
  endereco->DataField = QStringLiteral("endereco");
  return y + 46;
}

// A list of one pool dataset under the clauses: a heading, column titles and a
// line per row; nothing when the dataset has no row.
void listaContrato(TRLReport* r, const QString& nome, TDataSource* ds, const QString& titulo,
                   std::initializer_list<ColunaListagem> colunas) {
  listagem(
      r, nome, ds, {34, 19, 8, 8},
      [&](TRLBand* h) { rotulo(h, nome + QStringLiteral("Cabecalho"), titulo, 0, 4, LarguraA4, 10, true); }, colunas);
}

// Traces y through the title band: with the full heading, models 1 to 3 put the box at 80 + 22 +
// 22 = 124 and end the band at 127 + 46 + 8 = 181. Model 4 adds 16 for its company line and ends
// at 197. The compact heading puts the box at 80 and ends at 107.
std::unique_ptr<TRLReport> contrato(const ContextoModelo& c, int modelo, bool cabecalhoCompleto) {
  const QString n = QString::number(modelo);
  auto r =
      std::make_unique<TRLReport>(ArquivoModeloContrato(modelo, cabecalhoCompleto ? QStringLiteral("1") : QString()));
  r->Margins = {10, 10, 10, 10};
  r->Font = fonte(9);
  TDataSource* mod = c.Dados(1);

  auto* cab = new TRLBand(r.get(), btTitle, QStringLiteral("Cabecalho"));
  // The model's top picture, 20 x 2 cm.
  auto* logo = poe(new TRLDBImage(cab, QStringLiteral("LogoContrato")), 0, 0, LarguraA4, 76);
  logo->DataSource = mod;
  // The model number completes the column name: model 3 reads logocontrato3 here and
  // modelocontrato3 for its clauses.
  logo->DataField = QStringLiteral("logocontrato") + n;
  logo->Stretch = logo->Proportional = logo->Center = true;
  double y = 80;
  if (cabecalhoCompleto) {
    auto* empresa = poe(new TRLLabel(cab, QStringLiteral("Empresa"), c.Variavel(QStringLiteral("TituloPrincipal"))), 0,
                        y, LarguraA4, 18);
    empresa->SetFont(fonte(13, true));
    empresa->Alignment = Alinhamento::Centro;
    y += 22;
    // Datasets 3, 4 and 5 are asked for in model 4 alone, so the other models need just the model
    // row and the customer.
    if (modelo == 4) {
      TDataSource* emp = c.Dados(5);
      auto* contratada = dado(cab, QStringLiteral("Contratada"), QStringLiteral("CONTRATADA: "), emp,
                              QStringLiteral("empresanomecompleto"), 0, y, 440);
      contratada->SetFont(fonte(9, true));
      dado(cab, QStringLiteral("ContratadaCnpj"), QStringLiteral("CNPJ: "), emp, QStringLiteral("cnpj"), 444, y, 274);
      y += 16;
    }
    auto* titulo =
        poe(new TRLLabel(cab, QStringLiteral("TituloContrato"), QStringLiteral("CONTRATO")), 0, y, LarguraA4, 16);
    titulo->SetFont(fonte(11, true));
    titulo->Alignment = Alinhamento::Centro;
    y += 22;
  }
  // The box starts 3 above the text it frames. Its last full line ends at 3 + 28 + 12 = 43, inside
  // the 50; the compact form holds one line in 20.
  poe(new TRLDraw(cab, QStringLiteral("CaixaCliente"), dkRectangle), 0, y, LarguraA4, cabecalhoCompleto ? 50 : 20);
  y = blocoCliente(cab, c, y + 3, !cabecalhoCompleto) + 8;
  cab->Height = y;

  // The clauses, as many lines as they need.
  auto* corpo = new TRLBand(r.get(), btDetail, QStringLiteral("Corpo"));
  corpo->Height = 30;
  rotulo(corpo, QStringLiteral("LbClausulas"), QStringLiteral("CLÁUSULAS"), 0, 0, LarguraA4, 10, true);
  auto* clausulas = poe(new TRLDBMemo(corpo, QStringLiteral("Clausulas")), 0, 16, LarguraA4, 14);
  clausulas->DataSource = mod;
  clausulas->DataField = QStringLiteral("modelocontrato") + n;
  clausulas->RichText = true;
  // The 14 units of height are a starting size: wrapping and automatic size together let the memo
  // grow with the clauses.
  clausulas->AutoSize = clausulas->WordWrap = true;
  clausulas->Alignment = Alinhamento::Justificado;

  if (modelo == 4) {
    listaContrato(r.get(), QStringLiteral("Itens"), c.Dados(3), QStringLiteral("Produtos e Serviços"),
                  {{"ItemCodigo", "Código", "codigo", 0, 80},
                   {"ItemDescricao", "Descrição", "descricao", 84, 374},
                   {"ItemQtde", "Qtde", "qtde", 462, 70, true, "#,##0.###"},
                   {"ItemPreco", "Unitário", "precovenda", 536, 86, true, "#,##0.00"},
                   {"ItemTotal", "Total", "total", 626, 92, true, "#,##0.00"}});
    // The last column ends at 542 + 176 = 718, the same edge as the items' 626 + 92, so the two
    // lists line up.
    listaContrato(r.get(), QStringLiteral("Parcelas"), c.Dados(4), QStringLiteral("Parcelas"),
                  {{"ParcelaDocumento", "Documento", "documento", 0, 160},
                   {"ParcelaForma", "Forma", "formapagamento", 164, 250},
                   {"ParcelaVencimento", "Vencimento", "datavencimento", 418, 120},
                   {"ParcelaValor", "Valor", "valorprevisto", 542, 176, true, "#,##0.00"}});
  }

  // Place, date and the two signatures.
  auto* fim = new TRLBand(r.get(), btSummary, QStringLiteral("Assinaturas"));
  fim->Height = 110;
  auto* local =
      rotulo(fim, QStringLiteral("LocalData"), c.Variavel(QStringLiteral("TituloSecundario")), 0, 14, LarguraA4, 9);
  local->Alignment = Alinhamento::Direita;
  // Two lines of 334 with a gap of 50 between them; each caption below repeats the x and width of
  // its line so that centring puts it under the middle.
  poe(new TRLDraw(fim, QStringLiteral("LinhaContratante"), dkLine), 0, 80, 334, 1);
  poe(new TRLDraw(fim, QStringLiteral("LinhaContratada"), dkLine), 384, 80, 334, 1);
  rotulo(fim, QStringLiteral("LbContratante"), QStringLiteral("CONTRATANTE"), 0, 84, 334, 8)->Alignment =
      Alinhamento::Centro;
  rotulo(fim, QStringLiteral("LbContratada"),
         QStringLiteral("CONTRATADA - ") + c.Variavel(QStringLiteral("TituloPrincipal")), 384, 84, 334, 8)
      ->Alignment = Alinhamento::Centro;
  return r;
}

}  // namespace

// The header kind matters for model 1 alone and is ignored for the others. A model outside 1 to 4
// gives an empty name.
QString ArquivoModeloContrato(int Modelo, const QString& TipoCabecalho) {
  switch (Modelo) {
    case 1:
      // The kind is trimmed first, so " 1 " counts as "1"; an empty kind, "2" or another text
      // gives the second header.
      return TipoCabecalho.trimmed() == u"1" ? QStringLiteral("contratocab1-17012017.fr3")
                                             : QStringLiteral("contratocab2-17012017.fr3");
    case 2:
      return QStringLiteral("contrato2-17012017.fr3");
    case 3:
      return QStringLiteral("contrato3-17012017.fr3");
    case 4:
      return QStringLiteral("contrato4-17022017.fr3");
    default:
      return {};
  }
}

void RegistraModelosContrato() {
  // The flag lives as long as the program, so a repeated call returns before registering again.
  static bool feito = false;
  if (feito) return;
  feito = true;
  RegistraModeloRelatorio(ArquivoModeloContrato(1, QStringLiteral("1")),
                          [](const ContextoModelo& c) { return contrato(c, 1, true); });
  RegistraModeloRelatorio(ArquivoModeloContrato(1, QStringLiteral("2")),
                          [](const ContextoModelo& c) { return contrato(c, 1, false); });
  // The builder runs long after the loop has ended, so m is captured by value. These three models
  // have the full heading.
  for (int m = 2; m <= 4; ++m)
    RegistraModeloRelatorio(ArquivoModeloContrato(m, QString()),
                            [m](const ContextoModelo& c) { return contrato(c, m, true); });
}
