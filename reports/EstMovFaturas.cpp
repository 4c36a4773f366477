/*
 * Fills the commercial documents of a movement: duplicates, the full invoice, the contract,
 * promissory notes and the new quotation. The invoice and quotation functions return a filled form
 * for the caller to print, while the contract and the promissory notes run their templates here
 * through the shared DbFrp queries. Those queries are usable between the "1" and "0" calls of
 * AtivaModuloFastReport, so each of the two functions opens its slots inside that span. Customers
 * are looked up by trade name with the document's company first.
 */
#include "reports/EstMovFaturas.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "reports/DbFastReport.h"
#include "reports/EstFtE.h"
#include "reports/EstSai04.h"
#include "stock/EstMovOrcamentoRegras.h"
#include "reports/EstMovNotas.h"
#include "reports/ModelosContrato.h"
#include "reports/ModelosMovimento.h"
#include "reports/NotaFatura.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace faturamov {

// MontaDuplicata runs first, and the form is then built over the workstation's impdup table. Both
// get the same connection, the local one or else the network, so that the form looks where the
// rows were written.
std::shared_ptr<TFormularioDuplicata> MontaFaturaPreImpressa(const SessaoMovimento& S,
                                                             const QList<EntradaFatura>& Entradas) {
  TZConnection* local = S.Base.Local ? S.Base.Local : S.Rede();
  MontaDuplicata(S, local, Entradas);
  return std::make_shared<TFormularioDuplicata>(local, S.TabelaMaquina(QStringLiteral("impdup")));
}

// Reads four header columns, lets CalculaFaturaCompleta work out the figures and copies them into
// the captions. Tela.Itens goes to the form as a pointer, so the caller's data source has to
// outlive the printing. N.Sessao must not be null.
std::shared_ptr<TFaturaEspecial> MontaFaturaCompleta(const notamov::NotaMovimento& N, TipoMovimento Tipo,
                                                     const QList<EntradaFatura>& Entradas, const TelaFatura& Tela) {
  const SessaoMovimento& S = *N.Sessao;
  TZConnection* rede = S.Rede();
  auto f = std::make_shared<TFaturaEspecial>(rede, Tela.Itens);
  f->Cliente.SetConnection(rede);
  f->Imagem->Picture = S.Base.Aparencia.LogoEmpresa;
  // The header's values, read as stored.
  TZQuery h(rede);
  AbreConsultaParametros(&h, rede,
                         QStringLiteral("select cliente,total,icmsfrete,natureza from ") + N.TabelaMovimento +
                             QStringLiteral(" where empresa=:e and numero=:n limit 1"),
                         {{QStringLiteral("e"), N.Empresa}, {QStringLiteral("n"), N.Numero}});
  // An absent header or column reads as an empty text here, and as 0 in the numeric twin below, so
  // a document that is not found gives blank and zero fields instead of stopping the print.
  const auto hv = [&h](const char* c) {
    const TField* x = h.IsEmpty() ? nullptr : h.FindField(QLatin1String(c));
    return x ? x->AsString() : QString();
  };
  // Runs parallel to Entradas: taxas[i] is the planned amount of Entradas[i] with its
  // administration fee. An entry left out of this loop would shift the amounts of all that follow
  // it.
  QList<double> taxas;
  for (const EntradaFatura& e : Entradas)
    taxas << ValorComTaxaAdministracao(e.FormaPagamento, rede, QString::number(e.Recno), QStringLiteral("recpag"),
                                       double(e.Previsto));
  const auto hn = [&h](const char* c) {
    const TField* x = h.IsEmpty() ? nullptr : h.FindField(QLatin1String(c));
    return x ? x->AsFloat() : 0.0;
  };
  const Currency total(hn("total"));
  const ValoresFaturaCompleta v =
      CalculaFaturaCompleta(Entradas, taxas, Tipo, total, hn("icmsfrete"), Tela.Csll, Tela.Pis, Tela.Cofins);
  f->QrValorFatura->Caption = impmov::NumeroNota(v.ValorFatura);
  // An invalid due date prints as a blank.
  f->QrVencimento->Caption = v.Vencimento.isValid() ? v.Vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
  f->QrExtenso->Lines = v.Extenso;
  f->QrNumeroFatura->Caption = v.NumeroFatura;
  f->QrFatura->Caption = v.Fatura;
  f->QrMensagem->Caption = S.Base.Config.LinhaEmpresa2;
  f->QrDados->Caption = S.Base.Config.LinhaEmpresa3;
  f->QrCNPJ->Caption = CnpjEmpresa;
  const QString cliente = hv("cliente");
  // The customer of the invoice's company, else the first entered of the name.
  AbreConsultaParametros(&f->Cliente, rede, QStringLiteral("select * from cliente where fantasia=:f") + EmpresaPrimeiroSql(),
                         {{QStringLiteral("f"), cliente}, {QStringLiteral("empresa"), N.Empresa}});
  f->Cliente.First();
  if (!f->Cliente.IsEmpty())
    f->CpfCnpj->Caption = PrimeiroPreenchido(f->Cliente.FieldByName(QStringLiteral("cpf"))->AsString(),
                                             f->Cliente.FieldByName(QStringLiteral("cgc"))->AsString());
  f->QrImposto->Caption = impmov::NumeroNota(v.Imposto);
  f->QrNatureza->Caption = hv("natureza");
  f->QrCSLL->Caption = impmov::NumeroNota(v.Csll);
  f->QrPIS->Caption = impmov::NumeroNota(v.Pis);
  f->QrCOFINS->Caption = impmov::NumeroNota(v.Cofins);
  f->QrLiquido->Caption = impmov::NumeroNota(v.Liquido);
  f->QrTotalNota->Caption = impmov::NumeroNota(total);
  // Service orders carry the memo of the quotation settings; every other type carries the sale's.
  const QString memo = Tipo == TipoMovimento::OrdemServico ? S.Config.OrcamentoMemo : S.Config.VendaMemo;
  f->QRMemo1->Lines = QStringList{memo, Tela.Observacao};
  const QString simbolo = S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : S.Config.SimboloMoeda;
  f->Monta(simbolo, S.Base.Config.pais, S.Config.AngolaNif);
  return f;
}

// Slot 1 takes the contract settings, slot 2 the customer and slot 3 the company with its logo;
// the template finds its data by these numbers, so they have to keep their places. The document
// word is worked out before the pool is activated.
bool ImprimeContrato(const SessaoMovimento& S, const QString& Empresa, const QString& Cliente, QWidget* Foco) {
  TZConnection* rede = S.Rede();
  const QString palavra = PalavraDocumentoContrato(rede, Cliente, Empresa);
  RegistraModelosContrato();
  AtivaModuloFastReport(QStringLiteral("1"));
  AbreConsulta(DbFrp->Zq(1), rede,
               QStringLiteral("select modelocontrato3, logocontrato3, contrato1tipocabecalho from configveltrane "
                              "limit 0,1"));
  AbreConsultaParametros(DbFrp->Zq(2), rede, QStringLiteral("select * from cliente where fantasia=:f") + EmpresaPrimeiroSql(),
                         {{QStringLiteral("f"), Cliente}, {QStringLiteral("empresa"), Empresa}});
  AbreConsultaParametros(DbFrp->Zq(3), rede,
                         QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"),
                         {{QStringLiteral("e"), Empresa}});
  // A company without a row, or with a blank logo, has slot 3 reopened on the general settings.
  const TField* logo = DbFrp->Zq(3)->IsEmpty() ? nullptr : DbFrp->Zq(3)->FindField(QStringLiteral("logomarca"));
  if (!logo || logo->AsString().isEmpty())
    AbreConsulta(DbFrp->Zq(3), rede, QStringLiteral("select logomarca,empresa from configgeral"));
  const MomentoServidor agora = AgoraServidor(rede);
  // The three headings are the company line, the city with the server's date in words, and the
  // document word. The result is held in ok so that the pool can be released before returning.
  const bool ok = ExecutaRelatorioFast(S.Apelido(), ArquivoModeloContrato(3, QString()), S.Base.Config.LinhaEmpresa1,
                                       CidadeEmpresa + QStringLiteral(", ") + DataExtenso(agora.Data), palavra, 1,
                                       QString(), QStringLiteral("S"), Foco);
  AtivaModuloFastReport(QStringLiteral("0"));
  return ok;
}

// Writes the notes to a work table, opens slot 1 on it and runs the template; the guard then
// cleans up both.
void ImprimeNotasPromissorias(const SessaoMovimento& S, const QString& Empresa, const QString& Numero) {
  TZConnection* rede = S.Rede();
  RegistraModelosMovimento();
  QString tabela;
  struct Libera {
    TZConnection* c;
    // A reference, because the name is still empty when the guard is made and is assigned further
    // down. A copy would stay empty and the table would be left behind.
    QString& t;
    ~Libera() {
      // The pool goes first, since its slot 1 is a query over the table released next.
      AtivaModuloFastReport(QStringLiteral("0"));
      LiberaTabela(c, t);
    }
  } libera{rede, tabela};
  tabela = GravaNotasPromissorias(rede, S.Base.Login.IdVendedor, NotasPromissorias(rede, Empresa, Numero));
  AtivaModuloFastReport(QStringLiteral("1"));
  AbreConsulta(DbFrp->Zq(1), rede, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"));
  ExecutaRelatorioFast(S.Apelido(), ModeloNotaPromissoria(), S.Base.Config.LinhaEmpresa1, QString(), QString(), 1,
                       QString(), QStringLiteral("S"));
}

}  // namespace faturamov

namespace orcamov {

// Takes the figures from the screen rather than from stored rows: the item sum comes from the open
// item list, the total and discount from Tela. N.Sessao must not be null.
std::shared_ptr<TOrcamentoA4> MontaOrcamentoModeloNovo(const notamov::NotaMovimento& N, const TelaOrcamento& Tela,
                                                       QString& Aviso) {
  const SessaoMovimento& S = *N.Sessao;
  auto f = std::make_shared<TOrcamentoA4>(Tela.Itens, Tela.Venda);
  f->QrApelido->Caption = Tela.Atencao;
  f->Imagem->Picture = S.Base.Aparencia.LogoEmpresa;
  f->QrMensagem->Caption = S.Base.Config.LinhaEmpresa2;
  f->QrDados->Caption = S.Base.Config.LinhaEmpresa3;
  f->EmpresaVenda->Caption = S.Base.Config.LinhaEmpresa1;
  // Without an item list or a dataset behind it, the sum is zero.
  const Currency soma = Tela.Itens && Tela.Itens->DataSet() ? SomaItensOrcamento(*Tela.Itens->DataSet()) : Currency();
  const QString cliente = [&] {
    TDataSet* v = Tela.Venda ? Tela.Venda->DataSet() : nullptr;
    const TField* c = v && v->Active() && !v->IsEmpty() ? v->FindField(QStringLiteral("cliente")) : nullptr;
    return c ? c->AsString() : QString();
  }();
  const ContraparteOrcamento c = ContraparteOrcamentoNovo(S.Rede(), cliente, N.Empresa);
  // Aviso is written only when the client is not found; otherwise it keeps what the caller put
  // there, so it should come in empty.
  if (!c.Achou) Aviso = MensagemClienteNaoCadastrado(S.Apelido());
  // An unregistered client prints under the name typed in the header, with the contact fields as
  // the failed lookup left them.
  f->Fantasia->Caption = c.Achou ? c.Fantasia : cliente;
  f->FoneCom->Caption = c.FoneCom;
  f->FoneRes->Caption = c.FoneRes;
  f->CpfCnpj->Caption = c.CpfCnpj;
  f->QrEndereco->Caption = c.Endereco;
  f->Soma->Caption = impmov::NumeroNota(soma);
  // A zero discount hides both the label and the amount.
  const bool desconto = Tela.DescontoTotal > Currency();
  f->Desconto->Visible = f->LbOutrosDescontos->Visible = desconto;
  f->Desconto->Caption = desconto ? impmov::NumeroNota(Tela.DescontoTotal) : QString();
  f->Liquido->Caption = impmov::NumeroNota(Tela.Total);
  f->QrTipoNota->Caption = N.TituloDocumento;
  f->QRMemo1->Lines = Tela.Observacao.split(u'\n');
  f->QrVendedor->Caption = Tela.Vendedor;
  const QString simbolo = S.Config.SimboloMoeda.isEmpty() ? QStringLiteral("R$") : S.Config.SimboloMoeda;
  f->Monta(simbolo, S.Base.Config.pais, S.Config.AngolaNif);
  // Comes after Monta, so it acts on the form already laid out.
  if (S.Config.movimentoimprimaorcamentosempreco) f->SemPrecos();
  return f;
}

}  // namespace orcamov
