/*
 * Builds and runs two financial prints, the deposit commitment and the collection letter. For the
 * commitment, a work table prepared elsewhere is read into the report module's datasets 1 to 4,
 * and a template function registered under a file name lays those datasets out. For the letter,
 * ready texts and captions go straight onto a form, and its instalments pass through a table kept
 * for the workstation, which the form's own query reads back. Both prints use one chosen temporary
 * connection for writing, reading and clearing their tables, so the steps must stay on that same
 * connection.
 */
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprRecibo.h"
#include "finance/UntFuncoesFinanceiro.h"
#include "finance/gui/PrCobranca.h"
#include "platform/KvBancoQuery.h"
#include "reports/DbFastReport.h"
#include "reports/LayoutRelatorio.h"
#include "reports/ModelosRelatorio.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

namespace modelocompromisso {

using namespace prgen;
using kv::rel::Alinhamento;

// The deposit commitment: the company (Frx04), the customer and its receivables
// with the amounts due today (Frx01) and their total, the accounts for deposits
// (Frx02) and the deposit instructions (Frx03).
std::unique_ptr<TRLReport> modeloCompromisso(const ContextoModelo& c) {
  auto r = std::make_unique<TRLReport>(QStringLiteral("CompromissoDeposito"));
  r->Font = fonte(9);
  r->Title = QStringLiteral("Compromisso de Deposito");
  // These numbers are the contract with ImprimeCompromissoDeposito, which opens Zq(1) to Zq(4) in
  // this same order: receivables, deposit accounts, instructions, company. Changing an index here
  // means changing it there.
  TDataSource *itens = c.Dados(1), *contas = c.Dados(2), *instrucao = c.Dados(3), *empresa = c.Dados(4);

  auto* cab = new TRLBand(r.get(), btHeader, QStringLiteral("Cabecalho"));
  auto* logo = poe(new TRLDBImage(cab, QStringLiteral("Logo")), 0, 0, 90, 50);
  logo->DataSource = empresa;
  logo->DataField = QStringLiteral("logomarca");
  logo->Stretch = true;
  // The three company fields and the logo exist under these names in both queries of
  // AbreEmpresaDoModelo; a new field here has to be added to both.
  campo(cab, QStringLiteral("Empresa"), empresa, QStringLiteral("empresanomecompleto"), 100, 0, 618, 12, true);
  campo(cab, QStringLiteral("Dados"), empresa, QStringLiteral("vendadados"), 100, 18, 618, 8);
  campo(cab, QStringLiteral("Mensagem"), empresa, QStringLiteral("vendamensagem"), 100, 30, 618, 8);
  auto* titulo = rotulo(cab, QStringLiteral("Titulo"), QStringLiteral("Compromisso de Deposito"), 0, 56, LarguraA4,
                        13, true);
  titulo->Alignment = Alinhamento::Centro;
  titulo->Height = 18;
  // The header takes its customer from the receivables themselves, so it suits a print of one
  // customer; the name is repeated on each detail row.
  auto* cliente = campo(cab, QStringLiteral("Cliente"), itens, QStringLiteral("cliente"), 0, 80, 400, 9, true);
  cliente->Text = QStringLiteral("Cliente: ");
  auto* cpf = campo(cab, QStringLiteral("Cpf"), itens, QStringLiteral("clicpf"), 400, 80, 150, 9);
  cpf->Text = QStringLiteral("CPF: ");
  auto* cnpj = campo(cab, QStringLiteral("Cnpj"), itens, QStringLiteral("clicgc"), 550, 80, 168, 9);
  cnpj->Text = QStringLiteral("CNPJ: ");
  linha(cab, QStringLiteral("Traco1"), 96);
  // Each column starts 2 units after the previous one ends: 0+120+2=122, 122+220+2=344,
  // 344+140+2=486, 486+100+2=588, and 588+130 reaches the full 718. The detail fields repeat these
  // positions and the total sits in the last one, so a width has to change in all three places.
  rotulos(cab, {{"LbEmpresa", "Empresa", 0, 100, 120, 8, true},
                {"LbCliente", "Cliente", 122, 100, 220, 8, true},
                {"LbDocumento", "Documento", 344, 100, 140, 8, true},
                {"LbVencimento", "Vencimento", 486, 100, 100, 8, true},
                {"LbValor", "Valor R$", 588, 100, 130, 8, true}});
  ache<TRLLabel>(cab, "LbValor")->Alignment = Alinhamento::Direita;
  linha(cab, QStringLiteral("Traco2"), 114);
  cab->Height = 118;

  r->DataSource = itens;
  auto* det = new TRLBand(r.get(), btDetail, QStringLiteral("Itens"));
  det->Height = 13;
  campos(det, itens,
         {{"DbEmpresa", "empresa", 0, 0, 120, 8},
          {"DbCliente", "cliente", 122, 0, 220, 8},
          {"DbDocumento", "Documento", 344, 0, 140, 8},
          {"DbVencimento", "DataVencimento", 486, 0, 100, 8},
          {"DbValor", "ValorPrevisto", 588, 0, 130, 8}});
  // The lookup is by the control name given in the list above, so renaming an entry there must be
  // matched here.
  ache<TRLDBText>(det, "DbVencimento")->DisplayMask = QStringLiteral("dd/mm/yyyy");
  auto* v = ache<TRLDBText>(det, "DbValor");
  v->DisplayMask = QStringLiteral("#,##0.00");
  v->Alignment = Alinhamento::Direita;

  auto* rod = new TRLBand(r.get(), btSummary, QStringLiteral("Rodape"));
  linha(rod, QStringLiteral("Traco3"), 0);
  rotulo(rod, QStringLiteral("LbTotal"), QStringLiteral("Total R$"), 486, 4, 100, 9, true);
  // Sums the same field and dataset that the detail prints, with the same mask, so the total
  // agrees with the rows above it.
  auto* soma = poe(new TRLDBResult(rod, QStringLiteral("Soma")), 588, 4, 130, 14);
  soma->DataSource = itens;
  soma->DataField = QStringLiteral("ValorPrevisto");
  soma->Info = riSum;
  soma->DisplayMask = QStringLiteral("#,##0.00");
  soma->Alignment = Alinhamento::Direita;
  soma->SetFont(fonte(9, true));
  // Heading for the accounts sub-detail created next; it sits at the foot of the summary band,
  // whose height of 40 leaves room for it.
  rotulo(rod, QStringLiteral("LbContas"), QStringLiteral("Contas para depósito"), 0, 24, 300, 9, true);
  rod->Height = 40;

  // Accounts and instructions have datasets of their own, unrelated to the receivables, hence a
  // sub-detail for each instead of more fields in the main detail.
  auto* sub = new TRLSubDetail(r.get(), QStringLiteral("Contas"));
  sub->DataSource = contas;
  auto* conta = new TRLBand(sub, btDetail, QStringLiteral("Conta"));
  conta->Height = 13;
  campos(conta, contas,
         {{"DbBanco", "nomebanco", 0, 0, 220, 8},
          {"DbAgencia", "agencia", 222, 0, 120, 8},
          {"DbConta", "numeroconta", 344, 0, 160, 8},
          {"DbOperacao", "operacaodeposito", 506, 0, 212, 8}});
  ache<TRLDBText>(conta, "DbAgencia")->Text = QStringLiteral("Ag.: ");
  ache<TRLDBText>(conta, "DbConta")->Text = QStringLiteral("Conta: ");
  ache<TRLDBText>(conta, "DbOperacao")->Text = QStringLiteral("Op.: ");

  auto* fim = new TRLSubDetail(r.get(), QStringLiteral("Instrucoes"));
  fim->DataSource = instrucao;
  auto* inst = new TRLBand(fim, btDetail, QStringLiteral("Instrucao"));
  auto* memo = poe(new TRLDBMemo(inst, QStringLiteral("DbInstrucao")), 0, 6, LarguraA4, 14);
  memo->DataSource = instrucao;
  memo->DataField = QStringLiteral("instrucaodeposito");
  memo->WordWrap = true;
  inst->Height = 22;
  return r;
}

}  // namespace modelocompromisso

void RegistraModeloCompromissoDeposito() {
  static bool registrado = false;
  if (registrado) return;
  registrado = true;
  // The name must be the one ImprimeCompromissoDeposito passes to ExecutaRelatorioFast, since the
  // template is found by it.
  RegistraModeloRelatorio(QStringLiteral("compromissodeposito.fr3"), modelocompromisso::modeloCompromisso);
}

void ImprimeCompromissoDeposito(const QString& Sql, const QString& Origem) {
  const CompromissoDeposito c = MontaCompromissoDeposito(SessaoDoPrograma(), Sql, Origem);
  // A refused request leaves here before the marks are emptied, so the user's selection is still
  // there for another try.
  if (c.Recusado) return;
  RegistraModeloCompromissoDeposito();
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  AtivaModuloFastReport(QStringLiteral("1"));
  TZQuery* itens = DbFrp->Zq(1);
  // The dataset belongs to a shared pool and may still be open from an earlier report, so it is
  // closed before its connection changes.
  itens->Close();
  itens->SetConnection(tmp);
  AbreConsulta(itens, tmp, QStringLiteral("select * from ") + c.Tabela + QStringLiteral(" order by Documento"));
  // At most five accounts print. An account whose ativa is null is left out too, because in SQL
  // null<>'N' is not true.
  AbreConsulta(DbFrp->Zq(2), &KvDb->Rede,
               QStringLiteral("select nomebanco,numeroconta,agencia,operacaodeposito from conta where ativavendas='S' "
                              "and ativa<>'N' order by nomebanco limit 5"));
  AbreConsulta(DbFrp->Zq(3), &KvDb->Rede, QStringLiteral("select instrucaodeposito from configveltrane "));
  // The first row in document order decides whose letterhead prints; with no rows the name stays
  // empty.
  itens->First();
  const QString empresa = itens->Eof() ? QString() : itens->FieldByName(QStringLiteral("empresa"))->AsString();
  AbreEmpresaDoModelo(DbFrp->Zq(4), &KvDb->Rede, empresa);
  // The marks served this print: they end, their rows' grouping mark too.
  EsvaziaMarcasDaEstacao(&KvDb->Rede, tmp, TabelaMarcasFinanceiro(SessaoDoPrograma()));
  const bool vazio = itens->IsEmpty();
  try {
    // The marks are already emptied at this point, so they are gone even when there was nothing to
    // print or the report fails.
    if (vazio)
      MostraMensagem(ApelidoLogado + QStringLiteral(" não existem dados para serem impressos !!!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    else
      ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), QStringLiteral("compromissodeposito.fr3"), NomeEmpresa,
                           QStringLiteral("Compromisso de Deposito"), QString(), 1, QString(), QString());
  } catch (...) {
    // Repeats the two closing steps of the normal path before passing the exception on; a cleanup
    // step added to one path belongs in the other as well.
    AtivaModuloFastReport(QStringLiteral("0"));
    ExecutaSql(QStringLiteral("drop table if exists ") + c.Tabela, tmp);
    throw;
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  ExecutaSql(QStringLiteral("drop table if exists ") + c.Tabela, tmp);
}

void ImprimeCartaCobranca(const QString& Cliente, const QString& Tipo, const QString& Sql, bool Remetente) {
  const DadosCarta d = MontaCartaCobranca(SessaoDoPrograma(), Cliente, Tipo, Sql, Remetente);
  auto f = std::make_shared<TPrintCobranca>();
  // Each line break starts a new line and blank lines are kept: "a\n\nb" gives three lines, the
  // middle one empty.
  f->QrTexto1->Lines = d.Textos.Abertura.split(u'\n');
  f->QrTexto2->Lines = d.Textos.Corpo.split(u'\n');
  f->QrTipoCarta->Caption = d.Textos.Tipo;
  f->QrRemetente->Visible = Remetente;
  // Without an address the form keeps the lines it was designed with.
  if (!d.Endereco.isEmpty()) f->QrEndereco->Lines = QStringList{d.Endereco};
  f->Imagem->Picture = Variaveis->LogoEmpresa.Picture();
  f->QrDevedor->Caption = d.Devedor;
  f->QrEnderecoRemetente->Caption = d.RemetenteEndereco;
  f->QrCidadeRemetente->Caption = d.RemetenteCidade;
  f->QrCepRemetente->Caption = d.RemetenteCep;
  f->QrEmailRemetente->Caption = d.RemetenteEmail;
  f->QrTelefoneRemetente->Caption = d.RemetenteTelefone;
  f->QrData->Caption = d.Data;
  // The letter's instalments in the workstation's instalment table.
  TZConnection* tmp = EscolheConexao(&KvDb->Tmp, &KvDb->Rede);
  const QString tabela = NomeTabelaMaquina(QStringLiteral("tempparcela"));
  // The table is reused from letter to letter, so the previous letter's rows must go before the
  // new ones are inserted.
  ExecutaSql(QStringLiteral("delete from ") + tabela, tmp);
  QList<QVariantList> linhas;
  int n = 0;
  // Recno counts from 1 in the order of the list, and the query below sorts by it to keep that
  // order. A missing due date is stored as null, and the bank's name is cut to 20 characters.
  for (const ParcelaCarta& p : d.Parcelas)
    linhas << QVariantList{++n, p.Documento, p.Vencimento.isValid() ? QVariant(p.Vencimento) : QVariant(), p.Valor,
                           p.Cheque, p.Banco.left(20)};
  // Inserts in batches of 500 to bound the size of one statement: 1200 instalments go as 500, 500
  // and 200, since mid stops at the end of the list. Parameters start afresh with each batch, and
  // an empty list runs no insert.
  for (int i = 0; i < linhas.size(); i += 500) {
    ParametrosSql ps;
    const QString valores = ParametrosLinhas(linhas.mid(i, 500), ps);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                             QStringLiteral(" (Recno,Documento,Vencimento,Valor,Cheque,Banco) VALUES ") + valores,
                         ps, tmp);
  }
  f->Parcela.SetConnection(tmp);
  AbreConsulta(&f->Parcela, tmp,
               QStringLiteral("select Recno,Documento documento,Vencimento VENCIMENTO,Valor VALOR,Cheque cheque,Banco "
                              "banco,ValorSemEncargos VALORSEMENCARGOS from ") +
                   tabela + QStringLiteral(" order by Recno"));
  ExecutaFormularioFortes(f, QStringLiteral("N"), QStringLiteral("V"), 1);
}

void AbreEmpresaDoModelo(TZQuery* Z, TZConnection* Rede, const QString& Empresa) {
  Z->Close();
  Z->SetConnection(Rede);
  // The company name travels as a parameter, so quotes in it cannot break the statement.
  AbreConsultaParametros(Z, Rede,
                         QStringLiteral("select logomarca,empresanomecompleto,vendadados,vendamensagem from empresa "
                                        "where descricao=:e"),
                         {{QStringLiteral("e"), Empresa}});
  Z->First();
  // The settings replace the whole block, not just the picture: a company that is registered but
  // has no logo also loses its own name and sale lines here. The aliases give the settings'
  // columns the names the template's fields expect, enderecoempresa2 serving as vendadados and
  // enderecoempresa1 as vendamensagem.
  if (Z->Eof() || Z->FieldByName(QStringLiteral("logomarca"))->AsBytes().isEmpty())
    AbreConsulta(Z, Rede,
                 QStringLiteral("select logomarca,(empresa)empresanomecompleto,(enderecoempresa2)vendadados,"
                                "(enderecoempresa1)vendamensagem,empresa from configgeral"));
}
