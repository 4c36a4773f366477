// The counter note sent to the till, printed by the workstation's paper for notes
// sent to the till (EnviarCaixaPapel): the template, the A5 and A4 pages and the
// two thermal rolls, read back from the note's transito and ittrans rows.
#include "common/UntFuncoesImpressao.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvImpressoras.h"
#include "platform/KvSysUtils.h"
#include "pos/CxBalcaoRegras.h"
#include "pos/CxCaixaImp.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxSessaoCaixa.h"
#include "reports/DbFastReport.h"
#include "reports/Nota01.h"
#include "reports/Nota02.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"

using namespace recibo;

namespace {

using sqltexto::q;

// The order column of the note's items (a known column name only).
QString ordem(const QString& Coluna) {
  // The name goes into the SQL as an identifier, where q cannot quote it, so only these four exact
  // spellings pass. An empty setting, an unknown column or "Codigo" with a capital all fall back
  // to recno.
  for (const char* c : {"recno", "codigo", "descricao", "codigofornecedor"})
    if (Coluna == QLatin1String(c)) return Coluna;
  return QStringLiteral("recno");
}

// The note's items of its own company (numbered per company, two companies'
// notes may share a number), but those removed, which its total leaves out.
QString sqlItensBalcao(const QString& Numero, const QString& Empresa, const QString& Ordem) {
  // LeNotaBalcao and the A5 and A4 pages share this select, so the lines that are weighed are the
  // lines that are printed. A change to its filter or order reaches all three.
  return QStringLiteral("select * from ittrans where Numero=") + q(Numero) + QStringLiteral(" and empresa=") +
         q(Empresa) + QStringLiteral(" and ") + CondicaoLinhaNaoRetirada(QStringLiteral("ittrans")) +
         QStringLiteral(" order by ") + ordem(Ordem);
}

// The closing line break counts once the text is split: "Dinheiro" and "Volte sempre" give three
// entries, the last one empty, and the A5 page sizes its memo by that count.
QString memoPagamento(const QString& Pagamento, const QString& Obs) { return Pagamento + u'\n' + Obs + u'\n'; }

// The page's item description marks goods given back in an exchange, as the
// rolls mark them.
void marcaDevolvidas(TRLCustomText* Descricao, TDataSet& Itens) {
  // The handler runs as each row is printed and reads the row the data set stands on then. It
  // keeps a reference to Itens, so the data set must live as long as the control; both callers
  // pass a data set and a control of the same page object.
  Descricao->BeforePrint = [&Itens](TRLCustomText*, QString& Texto, bool&) {
    if (Itens.Active() && !Itens.Eof() && LinhaDevolvidaNaNota(Itens)) Texto = QStringLiteral("[TROCA] ") + Texto;
  };
}

}  // namespace

// The page papers must match to the letter, spaces included; only the two roll names are compared
// after trimming. Any other text gives Nenhum, and then NotaBalcao prints nothing.
PapelNotaBalcao PapelDaNotaBalcao(const QString& Papel) {
  if (Papel == u"Nota balcão Fr3") return PapelNotaBalcao::Fr3;
  if (Papel == u"A5") return PapelNotaBalcao::A5;
  if (Papel == u"A4" || Papel == u"Carta" || Papel == u"Especial com dolar") return PapelNotaBalcao::A4;
  if (Papel == u"Personalizado") return PapelNotaBalcao::Personalizado;
  const QString p = Papel.trimmed();
  if (p == u"Bobina térmica 48 colunas") return PapelNotaBalcao::Termica48;
  if (p == u"Bobina térmica Fr3") return PapelNotaBalcao::TermicaFr3;
  return PapelNotaBalcao::Nenhum;
}

// Reads the header first, because its client name is needed to find the customer, then walks the
// items once to build both the text lines and the weight. Ordem affects only the order of Itens.
NotaBalcaoImpressa LeNotaBalcao(const SessaoCaixa& Sessao, const QString& Numero, const QString& Empresa,
                                const QString& Ordem) {
  NotaBalcaoImpressa n;
  n.Numero = Numero;
  const Registro cab(Sessao.Rede, QStringLiteral("select cliente,total,desconto from transito where numero=") + q(Numero) +
                                 QStringLiteral(" and empresa=") + q(Empresa) + QStringLiteral(" limit 0,1"));
  n.Cliente = cab[QStringLiteral("cliente")].trimmed();
  n.Liquido = cab.Num(QStringLiteral("total"));
  n.Desconto = cab.Num(QStringLiteral("desconto"));
  // The stored total is already net of the discount, so the gross sum is rebuilt from it: a total
  // of 90.00 with a discount of 10.00 gives 100.00.
  n.Soma = n.Liquido + n.Desconto;
  const Registro cli = ClienteDoDocumento(Sessao, n.Cliente, Empresa);
  const QString cgc = cli[QStringLiteral("cgc")], cpf = cli[QStringLiteral("cpf")];
  // The A5 note prefers the CNPJ, the A4 note the CPF.
  n.CpfCnpjA5 = InteiroDoTexto(SoNumeros(cgc, 20)).value_or(0) > 0 ? cgc : cpf;
  // A number that is blank or does not convert counts as 0 and fails the test, so the other
  // document is taken, even if that one is blank as well.
  n.CpfCnpjA4 = InteiroDoTexto(SoNumeros(cpf.left(3))).value_or(0) > 0 ? cpf : cgc;
  TZQuery itens;
  AbreConsulta(&itens, Sessao.Rede, sqlItensBalcao(Numero, Empresa, Ordem));
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const auto t = [&itens](const char* c) { return Txt(itens, QString::fromLatin1(c)); };
    const auto v = [&itens](const char* c) { return Num(itens, QString::fromLatin1(c)); };
    // The line is added before the test below, so goods given back still appear in Itens while
    // adding nothing to Peso. The seven parts keep this fixed order, parted by "|".
    n.Itens << QStringList{t("codigo"), t("descricao"), Din(v("precovenda")), Qtd(v("qtde")), Din(v("desconto")),
                           Din(v("acrescimo")), Din(v("total"))}
                   .join(u'|');
    // Goods given back weigh nothing of what leaves with the note.
    if (!LinhaPropriaDaNota(itens)) continue;
    // The weight is not stored on the note's line; it is looked up for each item in the stock of
    // the note's own company, so it is the product's weight at the time of printing.
    const double peso =
        Registro(Sessao.Rede, QStringLiteral("select peso from estoque where empresa=") + q(Empresa) +
                             QStringLiteral(" and codigo=") + q(t("codigo")) + QStringLiteral(" limit 0,1"))
            .Num(QStringLiteral("peso"));
    // A line in a related unit (a box of 12) weighs the stocked units it holds.
    const double relacionada = v("qtderelacionada");
    // Two boxes of 12 at 0.5 each weigh 2 * 12 * 0.5 = 12. With qtderelacionada at 0 the factor is
    // 1, as the quantity is then already in stocked units; without that the line would weigh
    // nothing.
    n.Peso += v("qtde") * (relacionada > 0 ? relacionada : 1) * peso;
  }
  return n;
}

// The workstation's paper picks one of the cases below. The header values come from LeNotaBalcao,
// while the page cases open their own data sets on the same number and company. Pagamento reaches
// the A5 and A4 pages and the rolls; Itens and Total are used by the A4 page alone.
void NotaBalcao(const SessaoCaixa& Sessao, const EstadoBalcao& Estado, const QString& Numero,
                const QString& Pagamento, const QString& Vendedor, const QString& Itens, Currency Total) {
  const PapelNotaBalcao papel = PapelDaNotaBalcao(Sessao.Config.EnviarCaixaPapel);
  const ConfiguracaoCaixa& cfg = Sessao.Config;
  // Leaves before the first query, so a workstation with no paper set for these notes costs the
  // server nothing.
  if (papel == PapelNotaBalcao::Nenhum) return;
  const QString empresa = Estado.Empresa;
  const QString ordemImpressao = Estado.Config.OrdemImpressao;
  const NotaBalcaoImpressa n = LeNotaBalcao(Sessao, Numero, empresa, ordemImpressao);
  switch (papel) {
    case PapelNotaBalcao::Fr3: {
      // Paired with the call with "0" that ends this case. The data sets of DbFrp are filled and
      // the report is run between the two.
      AtivaModuloFastReport(QStringLiteral("1"));
      const QString chave = QStringLiteral(" where Empresa=") + q(empresa) + QStringLiteral(" and numero=") + q(Numero);
      // The index given to Zq is the one the template asks for through Dados: 1 the note, 2 its
      // items, 3 the customer. Changing the numbers here means changing modeloNotaBalcao too.
      AbreConsulta(DbFrp->Zq(1), Sessao.Rede, QStringLiteral("select * from transito") + chave);
      AbreConsulta(DbFrp->Zq(2), Sessao.Rede, QStringLiteral("select * from ittrans") + chave + QStringLiteral(" and ") +
                                                      CondicaoLinhaNaoRetirada(QStringLiteral("ittrans")));
      AbreConsultaParametros(DbFrp->Zq(3), Sessao.Rede, SqlClienteDoDocumento(), ParteDoDocumento(n.Cliente, empresa));
      AbreConsulta(DbFrp->Zq(4), Sessao.Rede, QStringLiteral("select * from empresa where descricao=") + q(empresa));
      AbreConsultaParametros(DbFrp->Zq(5), Sessao.Rede, SqlVendedorDoDocumento(),
                             ParteDoDocumento(Vendedor.trimmed(), empresa));
      // The printer the program started on: an earlier receipt may have made
      // its own printer the default since.
      AtivaImpressora(kv::impressao::ImpressoraDe(kv::impressao::IndicePartida()).Nome, -1);
      // Must come before the report is run, which finds the template by the name "notabalcao.fr3".
      RegistraModeloNotaBalcao();
      ExecutaRelatorioFast(Sessao.Apelido(), QStringLiteral("notabalcao.fr3"), cfg.LinhaEmpresa1, cfg.LinhaEmpresa3,
                           cfg.LinhaEmpresa2, 1, QString(), QStringLiteral("I"));
      AtivaModuloFastReport(QStringLiteral("0"));
      break;
    }
    case PapelNotaBalcao::A5: {
      TNSimplesA5 nota(Sessao);
      AbreConsulta(&nota.VendaX, Sessao.Rede,
                   QStringLiteral("select * from transito where Numero=") + q(Numero) +
                       QStringLiteral(" and empresa=") + q(empresa));
      AbreConsulta(&nota.VendaDetX, Sessao.Rede, sqlItensBalcao(Numero, empresa, ordemImpressao));
      AbreConsultaParametros(&nota.ClienteX, Sessao.Rede, SqlClienteDoDocumento(), ParteDoDocumento(n.Cliente, empresa));
      marcaDevolvidas(nota.QrDescricao, nota.VendaDetX);
      // This is the server's date at the moment of printing, not the one stored on the note, so a
      // note printed again on another day carries that day.
      nota.DataVenda->Caption = AgoraServidor(Sessao.Rede).DataTexto;
      nota.CpfCnpj->Caption = n.CpfCnpjA5;
      nota.QrNF->Visible = nota.LnNf->Visible = false;
      nota.Imagem->Picture = Sessao.Aparencia.LogoEmpresa;
      nota.QrMensagem->Caption = cfg.LinhaEmpresa3;
      nota.QrDados->Caption = cfg.LinhaEmpresa2;
      nota.EmpresaVenda->Caption = cfg.LinhaEmpresa1;
      nota.QrTipoNota->Caption = cfg.titulobalcao;
      // The three sums come from the stored header and not from the Total argument.
      nota.TotSoma->Caption = TextoDinheiro(n.Soma);
      nota.TotDesconto->Caption = TextoDinheiro(n.Desconto);
      nota.Liquido->Caption = TextoDinheiro(n.Liquido);
      const QStringList memo = memoPagamento(Pagamento, Estado.Config.ObsOrcamento).split(u'\n');
      nota.QRMemo1->Lines = memo;
      // Twenty units for each line and twenty to spare: three lines give a height of 80, and the
      // footer below becomes 160. The footer has to follow the memo, or a long observation would
      // not fit in it.
      nota.QRMemo1->Height = 20 * int(memo.size()) + 20;
      nota.Rodape->Height = nota.QRMemo1->Height + 80;
      ImprimeVisualizaRelatorio(nullptr, nota.NSimplesA5.get(), nullptr, nullptr, nullptr, QStringLiteral("P"));
      nota.Fecha();
      break;
    }
    case PapelNotaBalcao::A4:
    // Personalizado is the A4 page with the weight added at the end; everything else in this case
    // serves both papers.
    case PapelNotaBalcao::Personalizado: {
      // The page is held by a shared pointer, which is what ExecutaFormularioFortes is given. The
      // data set that the [TROCA] handler refers to is part of this same object and so lives as
      // long as its controls.
      auto nota = std::make_shared<TCaixaSimplesA4>(Sessao.Rede);
      nota->QrNumero->Caption = Numero;
      nota->QtdeItens->Caption = Itens;
      nota->QrNomeVendedor->Caption = Vendedor.trimmed();
      AbreConsultaParametros(&nota->Cliente, Sessao.Rede, SqlClienteDoDocumento(),
                             ParteDoDocumento(n.Cliente, empresa));
      AbreConsulta(&nota->VendaX, Sessao.Rede,
                   QStringLiteral("select *,'' as nf from transito where Numero=") + q(Numero) +
                       QStringLiteral(" and empresa=") + q(empresa));
      AbreConsulta(&nota->VendaDetX, Sessao.Rede, sqlItensBalcao(Numero, empresa, ordemImpressao));
      marcaDevolvidas(nota->QrDetalhada, nota->VendaDetX);
      nota->DataVenda->Caption = AgoraServidor(Sessao.Rede).DataTexto;
      nota->CpfCnpj->Caption = n.CpfCnpjA4;
      nota->Imagem->Picture = Sessao.Aparencia.LogoEmpresa;
      nota->QrMensagem->Caption = cfg.LinhaEmpresa3;
      nota->QrDados->Caption = cfg.LinhaEmpresa2;
      nota->EmpresaVenda->Caption = cfg.LinhaEmpresa1;
      nota->QrTipoNota->Caption = cfg.titulobalcao;
      nota->QrMemo1->Lines = memoPagamento(Pagamento, Estado.Config.ObsOrcamento).split(u'\n');
      nota->Soma->Caption = TextoDinheiro(Total);
      nota->ValorLiquido = double(Total);
      nota->Liquido->Caption = TextoDinheiro(Total);
      // Without a discount the caption is hidden together with the value, so that no lone caption
      // is printed.
      if (double(n.Desconto) > 0) nota->Desconto->Caption = TextoDinheiro(n.Desconto);
      else nota->Desconto->Visible = nota->LbOutrosDescontos->Visible = false;
      // A note whose products have no weight registered sums to 0 and shows no weight line. The
      // mask keeps up to four decimals and drops trailing zeros: 12.5 prints as 12.5 and not as
      // 12.5000.
      if (papel == PapelNotaBalcao::Personalizado && n.Peso > 0) {
        nota->LbPeso->Visible = nota->QrPEso->Visible = true;
        nota->QrPEso->Caption = FormatFloat(QStringLiteral("0.####"), n.Peso);
      }
      ExecutaFormularioFortes(nota, QStringLiteral("N"), QStringLiteral("P"), 1);
      break;
    }
    case PapelNotaBalcao::Termica48: {
      TCaixaImpressao imp(Sessao);
      // Here the outcome is handed to AvisaSeFalhou with the note's number. The payment text goes
      // through RemoveAcentos for the two rolls only; the pages print it as received.
      imp.AvisaSeFalhou(imp.TermicaBobina4200_48col_7pixs(QStringLiteral("balcao"), QStringLiteral("transito"),
                                                          QStringLiteral("ittrans"), empresa, Numero,
                                                          QStringLiteral("nao"), RemoveAcentos(Pagamento)),
                        Numero);
      break;
    }
    case PapelNotaBalcao::TermicaFr3: {
      TCaixaImpressao imp(Sessao);
      // Its template tells its own failure.
      imp.BalcaoFastReportImp(QStringLiteral("balcao"), QStringLiteral("transito"), QStringLiteral("ittrans"), empresa,
                              Numero, QStringLiteral("nao"), RemoveAcentos(Pagamento), 1, 1);
      break;
    }
    // Already dealt with before the switch; the case stays so that the switch names every paper.
    case PapelNotaBalcao::Nenhum:
      break;
  }
}
