/*
 * Builds the purchase history report in the constructor: title, one band per document, two detail
 * lists and a closing band. The report runs over the documents' query; before each document band
 * prints, its handler reopens the item and payment queries for that document, and the lists that
 * follow read them. The totals and the forms of payment are instead written as fixed texts while
 * the report is built. The queries live in Dados, so the object must outlive the printing of its
 * report.
 */
#include "reports/RelVidaCliente.h"

#include "common/SessaoPrograma.h"
#include "common/core/Dinheiro.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvBancoDataSource.h"
#include "platform/KvBancoQuery.h"
#include "reports/LayoutRelatorio.h"

using namespace prgen;

// The queries are declared before the data sources because members are built in that order and
// each source takes the address of its query. The controls keep pointers to these sources, so the
// structure sits on the heap and stays in place.
struct TRelVidaCliente::Dados {
  explicit Dados(TZConnection* c) : Sangria(c), Moviment(c), ReceTmp(c), FPagar(c) {}
  TZQuery Sangria, Moviment, ReceTmp, FPagar;
  TDataSource DsSangria{&Sangria}, DsMoviment{&Moviment}, DsReceTmp{&ReceTmp}, DsFPagar{&FPagar};
};

TRelVidaCliente::TRelVidaCliente(const SessaoPrograma& Sessao, const TabelasHistoricoVida& T,
                                 const TotaisHistoricoVida& Tot, const QString& NomeEmpresa, const QString& Subtitulo) {
  TZConnection* tmp = EscolheConexao(Sessao.Tmp, Sessao.Rede);
  d_ = std::make_unique<Dados>(tmp);
  // Ordering by recno prints the documents in the order their rows were entered in the work table.
  AbreConsulta(&d_->Sangria, tmp, QStringLiteral("select * from ") + T.Sangria + QStringLiteral(" order by recno"));
  AbreConsulta(&d_->FPagar, tmp, QStringLiteral("select * from ") + T.FPagar + QStringLiteral(" order by recno"));
  Relatorio = std::make_unique<TRLReport>(QStringLiteral("RelVidaCliente"));
  TRLReport* r = Relatorio.get();
  r->Title = QStringLiteral("Histórico de Compras do Cliente");
  // This source drives the report: the document band and its lists repeat once for each row of
  // Sangria.
  r->DataSource = &d_->DsSangria;
  const CabecalhoLista c = cabecalhoLista(r);
  Imagem = c.Imagem;
  Titulo = c.Principal;
  Titulo->Name = QStringLiteral("Titulo");
  Titulo->Caption = r->Title;
  Empresa = c.Secundario;
  Empresa->Name = QStringLiteral("Empresa");
  Empresa->Caption = NomeEmpresa;
  const double w = r->LarguraUtil();
  SubTitulo = rotulo(c.Banda, QStringLiteral("SubTitulo"), Subtitulo, 0, 56, w, 7);
  SubTitulo->Alignment = kv::rel::Alinhamento::Centro;

  // The document: the detail lists follow it before its band prints.
  auto* doc = new TRLBand(r, btDetail, QStringLiteral("Documento"));
  doc->Height = 30;
  // The handler runs while the report prints, after the constructor has returned. It therefore
  // takes the table names and the connection by copy; a reference to the parameter T would no
  // longer be valid by then.
  doc->BeforePrint = [this, tmp, T](TRLBand*, bool&) {
    // The document's own company's: another company of the group numbers its
    // documents alike.
    const QString numero = d_->Sangria.FieldByName(QStringLiteral("documento"))->AsString();
    const QString empresa = d_->Sangria.FieldByName(QStringLiteral("empresa"))->AsString();
    // Items and payments share one select and differ in table and key column: items are found by
    // Documento, payments by CustoPrincipal, both compared with the number of the current
    // document.
    for (auto [q, tabela, coluna] : {std::tuple{&d_->Moviment, T.Moviment, QStringLiteral("Documento")},
                                     std::tuple{&d_->ReceTmp, T.Receber, QStringLiteral("CustoPrincipal")}}) {
      // The coalesce makes a null company equal to an empty one, so rows stored without a company
      // still match a document whose company is empty.
      q->SQL.SetText(QStringLiteral("select * from ") + tabela + QStringLiteral(" where ") + coluna +
                     QStringLiteral("=:d and coalesce(Empresa,'')=:e order by recno"));
      q->ParamByName(QStringLiteral("d"))->SetAsString(numero);
      q->ParamByName(QStringLiteral("e"))->SetAsString(empresa);
      // The expanded statement already carries both values, so AbreConsulta receives a complete
      // text for this document.
      AbreConsulta(q, tmp, q->expandedSQL());
    }
  };
  linha(doc, QStringLiteral("DocTraco"), 0);
  rotulos(doc, {{"LbDocumento", "Doc:", 0, 3, 60, 7, true},
                {"LbData", "Data:", 130, 3, 50, 7, true},
                {"LbNota", "NF", 200, 3, 40, 7, true},
                {"LbVendedor", "Vend/Func", 260, 3, 120, 7, true},
                {"LbDescontos", "Desc:", 390, 3, 60, 7, true},
                {"LbAcrescimo", "Acrés:", 455, 3, 60, 7, true},
                {"LbTotal", "Total:", 520, 3, 60, 7, true},
                {"LbPago", "Pago", 600, 3, 60, 7, true}});
  campos(doc, &d_->DsSangria, {{"DbDocumento", "documento", 0, 15, 125, 8, true},
                               {"DbData", "data", 130, 15, 65},
                               {"DbNota", "notafiscal", 200, 15, 55},
                               {"DbVendedor", "vendedor", 260, 15, 125},
                               {"DbDescontos", "descontos", 390, 15, 60},
                               {"DbAcrescimo", "acrescimo", 455, 15, 60},
                               {"DbTotal", "total", 520, 15, 75, 8, true},
                               {"DbPago", "TotalPagamentosRealizado", 600, 15, 75}});
  for (const char* n : {"DbDescontos", "DbAcrescimo", "DbTotal", "DbPago"}) {
    // The controls are looked up by the names given in the list just above; renaming one there
    // means renaming it here as well.
    auto* t = ache<TRLDBText>(doc, n);
    t->DisplayMask = QStringLiteral("#,##0.00");
    t->Alignment = kv::rel::Alinhamento::Direita;
  }
  const MedidasListagem m{24, 10, 7, 7};
  listagem(r, QStringLiteral("Itens"), &d_->DsMoviment, m,
           [](TRLBand* h) { rotulo(h, QStringLiteral("ItensCab"), QStringLiteral("Itens"), 20, 0, 100, 7, true); },
           {{"ItCodigo", "Código", "codigo", 20, 65},
            {"ItDescricao", "Descrição do Produto", "descricao", 90, 230},
            {"ItQtde", "Qtde", "qtdeentrada", 325, 45, true, "#,##0.###"},
            {"ItUnitario", "Preço Unitário", "valorentrada", 375, 70, true, "#,##0.00"},
            {"ItDesconto", "Descontos R$", "desconto", 450, 70, true, "#,##0.00"},
            {"ItAcrescimo", "Acréscimos R$", "acrescimo", 525, 70, true, "#,##0.00"},
            {"ItTotal", "Total", "valorsaida", 600, 75, true, "#,##0.00"}});
  // The list is kept in a variable because its title and line bands may be coloured afterwards.
  TRLSubDetail* pagamentos = listagem(
      r, QStringLiteral("Pagamentos"), &d_->DsReceTmp, m,
      [](TRLBand* h) { rotulo(h, QStringLiteral("PagCab"), QStringLiteral("Pagamentos"), 20, 0, 100, 7, true); },
      {{"PgForma", "Forma de Pagamento", "formapagamento", 20, 130},
       {"PgConta", "Conta Corrente", "clienteconta", 155, 110},
       {"PgVencimento", "Data Vencimento", "data", 270, 75},
       {"PgPrevisto", "Valor Previsto", "valorprevisto", 350, 80, true, "#,##0.00"},
       {"PgPagamento", "Data Pagamento", "datapagamento", 435, 75},
       {"PgReal", "Valor Pago", "valorreal", 515, 80, true, "#,##0.00"}});
  // The payments stand out in light yellow unless the workstation prints on white.
  if (Sessao.OpcaoLocalAtiva(QStringLiteral("ImprimeAmarelo")))
    for (const char* banda : {"PagamentosTitulo", "PagamentosLinhas"})
      if (auto* b = ache<TRLBand>(pagamentos, banda)) b->Color = 15925247;

  // The totals of the kinds and of the forms of payment.
  auto* fim = new TRLBand(r, btSummary, QStringLiteral("Totais"));
  fim->Height = 60;
  linha(fim, QStringLiteral("TotTraco"), 0);
  // Adds a pair of labels: the caption at x, named with the suffix "Tit", and the amount 90
  // further right, aligned to its right edge. The amount's label is returned so the caller can
  // keep it in a public member. The captions are read as UTF-8 because some have accents.
  const auto total = [&](const char* nome, const char* texto, Currency v, double x, double y) {
    rotulo(fim, QString::fromLatin1(nome) + QStringLiteral("Tit"), QString::fromUtf8(texto), x, y, 90, 7, true);
    auto* l = rotulo(fim, QString::fromLatin1(nome), TextoDinheiro(v), x + 90, y, 80, 7);
    l->Alignment = kv::rel::Alinhamento::Direita;
    return l;
  };
  // The six totals stand in two rows (4 and 18) of three columns, 240 apart. They come from Tot as
  // given and are not summed from the printed documents.
  QrVendas = total("QrVendas", "Vendas:", Tot.Vendas, 0, 4);
  QrOs = total("QrOs", "Ordem de Serviço:", Tot.Os, 240, 4);
  QrPedidos = total("QrPedidos", "Pedidos:", Tot.Pedidos, 480, 4);
  QrDevolucao = total("QrDevolucao", "Devolução:", Tot.Devolucoes, 0, 18);
  QrOrcamento = total("QrOrcamento", "Orçamento:", Tot.Orcamentos, 240, 18);
  QrTratamento = total("QrTratamento", "Tratamento:", Tot.Tratamentos, 480, 18);
  // The memo grows with its lines, as the number of forms of payment is not known beforehand.
  auto* formas = poe(new TRLMemo(fim, QStringLiteral("Formas")), 0, 36, w, 12);
  formas->SetFont(fonte(7));
  formas->AutoSize = true;
  QStringList linhas{QStringLiteral("Forma de pagamento                    Previsto        Recebido")};
  // This query is read to its end here, while the report is being built. The name is padded to 30
  // characters, then the amounts of entrada and saida are right-aligned in 14 and 16; a longer
  // name is not cut and pushes its amounts to the right. With no rows the heading stands alone.
  TZQuery& f = d_->FPagar;
  for (f.First(); !f.Eof(); f.Next())
    linhas << f.FieldByName(QStringLiteral("formapagamento"))->AsString().leftJustified(30, u' ') +
                  TextoDinheiro(Currency(f.FieldByName(QStringLiteral("entrada"))->AsFloat())).rightJustified(14) +
                  TextoDinheiro(Currency(f.FieldByName(QStringLiteral("saida"))->AsFloat())).rightJustified(16);
  formas->Lines = linhas;
}

// Defined here because the unique_ptr needs the complete Dados to delete it, and the header just
// declares that type.
TRelVidaCliente::~TRelVidaCliente() = default;
