#include "pos/CxCaixaCapturaRegras.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <functional>

#include "app/core/FrmVariaveis_Venda.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxCaixaCapturaComum.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxOrdemCapturadaRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using captura::q;

// The columns of the header work row the note's payment split fills.
const char* const kCabecalho[] = {"TipoVenda", "Observacoes", "Desconto", "Forma2", "Forma3", "Forma4",
                                  "Pagamento1", "Pagamento2", "Pagamento3", "Pagamento4", "Q2", "Q3", "Q4",
                                  "Data2", "Data3", "Data4", "Banco", "Agencia", "NumeroCheque", "NumeroCartao",
                                  "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10"};

// The item columns copied from the note's item as they stand.
const char* const kCopiadosCaptura[] = {"numero",
                                        "codigo",
                                        "codigofornecedor",
                                        "descricao",
                                        "detalhada",
                                        "qtderelacionada",
                                        "unidade",
                                        "ICMS",
                                        "PRECOVENDA",
                                        "lote",
                                        "classificacaofiscal",
                                        "QTDE",
                                        "sittrib",
                                        "COMISSAO",
                                        "VLCOMISSAO",
                                        "vendedor",
                                        "tipoproduto",
                                        "empresabaixa",
                                        "formapagamento",
                                        "empresa",
                                        "TOTAL"};
const char* const kArredondados[] = {"VLDESCONTO", "VLACRESCIMO", "DESCONTO", "ACRESCIMO"};

void copia(TDataSet& De, const QString& Campo, TDataSet& Para, const QString& Destino) {
  TField* o = De.FindField(Campo);
  TField* d = Para.FindField(Destino);
  if (o && d) d->SetValue(o->Value());
}

QString sqlItensNota(const QString& Empresa, const QString& Numero) {
  return QStringLiteral("select * from ittrans where empresa=") + q(Empresa) + QStringLiteral(" and numero=") +
         q(Numero) + QStringLiteral(" order by recno");
}

// The counter note's item short of balance, with the session's negative stock
// off: told and logged. The balance is the item's company of stock, else the
// session's.
bool semSaldo(const SessaoCaixa& S, TDataSet& Item, const QString& Numero) {
  if (S.Config.EstoqueNegativo) return false;
  const QString baixa = recibo::Txt(Item, QStringLiteral("empresabaixa")).trimmed();
  const recibo::Registro p(S.Rede, QStringLiteral("select recno,saldo,tipoproduto from estoque where codigo=") +
                                       q(recibo::Txt(Item, QStringLiteral("codigo"))) +
                                       QStringLiteral(" and empresa=") + q(baixa.isEmpty() ? S.Empresa : baixa) +
                                       QStringLiteral(" limit 0,1"));
  // The units the line takes from the balance: a box of 12 takes 12.
  const double relacionada = recibo::Num(Item, QStringLiteral("qtderelacionada"));
  const double unidades = recibo::Num(Item, QStringLiteral("qtde")) * (relacionada > 0 ? relacionada : 1);
  if (!p.Existe() || p[QStringLiteral("tipoproduto")] == u"Serviço" || ComparaNasCasas(p.Num(QStringLiteral("saldo")), unidades, CasasQuantidade) >= 0)
    return false;
  const QString descricao = recibo::Txt(Item, QStringLiteral("descricao"));
  captura::Atencao(S, QStringLiteral(", Saldo insuficiente no Produto [") + descricao +
                          QStringLiteral("] não será lançado na Venda !!!"));
  captura::Registra(S, QStringLiteral("CAPTURA BALCÃO"),
                    QStringLiteral("Informado ao Operador que Produto [") + descricao +
                        QStringLiteral("] não foi lançado na venda por motivo de saldo insuficiente documento "
                                       "número [") +
                        Numero + QStringLiteral("]!!!"));
  return true;
}

// Runs a statement in the current posting on Rede and answers the rows it changed.
qint64 executaContando(TZConnection* Rede, const QString& Sql) {
  TZQuery z(Rede);
  z.SetParamCheck(false);
  z.SQL.SetText(Sql);
  z.ExecSQL();
  return z.RowsAffected();
}

// The note's header as the till takes it (its client, seller, price type,
// counter and the columns copied into the sale's header), one text: compared
// at the payment with the row locked, as the sale carries these.
QString cabecalhoDaNota(const TDataSet& Nota) {
  QStringList r;
  const auto coluna = [&](const QString& Nome) {
    const TField* f = Nota.FindField(Nome);
    r << (f ? f->AsString() : QString());
  };
  for (const char* c : {"cliente", "vendedor", "tipopreco", "maquina"}) coluna(QString::fromLatin1(c));
  for (const char* c : kCabecalho) coluna(QString::fromLatin1(c));
  return r.join(u'|');
}

// Whether the sale on this till carries a line of counter note Numero.
bool levaLinhasDaNota(const SessaoCaixa& S, const QString& Numero) {
  TZQuery ja(S.Local);
  AbreConsultaParametros(&ja, S.Local,
                         QStringLiteral("select recno from ") + S.TabelaMaquina(QStringLiteral("itbalcao")) +
                             QStringLiteral(" where numero=:n and tabelaorigem=:t limit 1"),
                         {{QStringLiteral("n"), Numero}, {QStringLiteral("t"), gradelinha::NotaBalcao()}});
  return ja.Active() && !ja.IsEmpty();
}

}  // namespace

QString SqlListaNotasBalcao(const QString& Empresa) {
  return QStringLiteral("select * from transito where empresa=") + q(Empresa) + QStringLiteral(" ORDER BY DATA,NUMERO");
}

QString SqlBuscaNotaBalcao(const QString& Empresa, const QString& Numero) {
  const QString digitos =
      Numero.trimmed().isEmpty() ? QString() : CompletaZeros(InteiroDoTexto(SoNumeros(Numero)).value_or(0), 8);
  return QStringLiteral("select * from transito where numero like ") + q(u'%' + digitos + u'%') +
         QStringLiteral(" and empresa=") + q(Empresa);
}

bool ExisteNotaBalcaoPendente(const SessaoCaixa& Sessao) {
  if (!PegaValorSql(QStringLiteral("select recno from transito where empresa=") + q(Sessao.Empresa) +
                        QStringLiteral(" limit 0,1"),
                    Sessao.Rede)
           .isEmpty())
    return true;
  captura::Atencao(Sessao, QStringLiteral(", não existe nenhuma nota de balcão pendente para Capturar !!!"));
  return false;
}

NotaBalcaoCapturada LeNotaBalcao(TDataSet& Transito) {
  NotaBalcaoCapturada n;
  if (!Transito.Active() || Transito.IsEmpty()) return n;
  n.Numero = captura::Txt(Transito, QStringLiteral("numero"));
  n.Maquina = captura::Txt(Transito, QStringLiteral("maquina"));
  n.Cliente = captura::Txt(Transito, QStringLiteral("cliente"));
  n.Vendedor = captura::Txt(Transito, QStringLiteral("vendedor"));
  n.Empresa = captura::Txt(Transito, QStringLiteral("empresa"));
  n.TipoPreco = captura::Txt(Transito, QStringLiteral("tipopreco"));
  n.Total = captura::Num(Transito, QStringLiteral("total"));
  return n;
}

bool ConfirmaNotaBalcao(const SessaoCaixa& Sessao, const NotaBalcaoCapturada& Nota) {
  return MostraMensagem(Sessao.Apelido() + QStringLiteral(", a nota de Balcão a ser capturada [") + Nota.Numero +
                            QStringLiteral("] Pertence a [") + Nota.Cliente + QStringLiteral("] no valor de [") +
                            FloatToStrF(Nota.Total, TFloatFormat::ffNumber, 15, 2) + QStringLiteral("] ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
}

bool ClienteDaNotaAceito(const SessaoCaixa& Sessao, const NotaBalcaoCapturada& Nota,
                         const QString& ClienteEmAndamento, bool ItensNaTela) {
  if (ClienteEmAndamento.isEmpty() || ClienteEmAndamento == Nota.Cliente || !ItensNaTela) return true;
  captura::Atencao(
      Sessao,
      QStringLiteral(", não é possivel capturar este balcão pois existem itens pendentes no seu Caixa para o "
                     "cliente [") +
          ClienteEmAndamento + QStringLiteral("] e essa nova captura é para o cliente [") + Nota.Cliente +
          QStringLiteral("]. Conclua primeiro a venda em seu caixa e então volte a capturar o Balcão."),
      QStringLiteral("Operação Incorreta !!!"));
  return false;
}

namespace {
// The till's header row, edited by Muda and stored (nothing when it has none).
void editaCabecalho(TCaixaDb& Db, const std::function<void(TDataSet&)>& Muda) {
  TZConnection* local = Db.Sessao().Local;
  TZQuery cabecalho(local);
  AbreConsulta(&cabecalho, local, QStringLiteral("select * from ") + Db.TabelaCabecalho());
  if (cabecalho.IsEmpty()) return;
  cabecalho.Edit();
  Muda(cabecalho);
  cabecalho.Post();
}
}  // namespace

bool CopiaNotaBalcao(TCaixaDb& Db, TVendaEmCurso& Venda, TDataSet& Transito, const QString& OrdemItens) {
  const NotaBalcaoCapturada nota = LeNotaBalcao(Transito);
  if (!nota.Existe()) return false;
  const SessaoCaixa& S = Db.Sessao();
  // A note whose lines the sale already carries: copied again, its goods would
  // be sold twice.
  if (levaLinhasDaNota(S, nota.Numero)) {
    captura::Atencao(S, QStringLiteral(", a nota de balcão [") + nota.Numero +
                            QStringLiteral("] já está nesta venda; seus itens não foram lançados de novo !!!"));
    return false;
  }
  const QString pagamentoAntes = Venda.PagamentoCapturado, maquinaAntes = Venda.MaquinaCapturada;
  // A note of the same client captured before into this sale: its lines stay
  // on the till, and the payment closes it too.
  std::optional<TVendaEmCurso::NotaAnterior> anterior;
  if (Venda.RecnoNotaCapturada > 0 && !Venda.VersaoCapturada.isEmpty() &&
      !Venda.PagamentoCapturado.trimmed().isEmpty() && Venda.PagamentoCapturado.trimmed() != nota.Numero.trimmed())
    anterior = TVendaEmCurso::NotaAnterior{Venda.PagamentoCapturado, Venda.RecnoNotaCapturada,
                                           Venda.VersaoCapturada, Venda.LinhasNotaLevadas};
  const auto guardaAnterior = [&] {
    if (anterior) Venda.NotasAnteriores << *anterior;
  };
  Venda.PagamentoCapturado = nota.Numero;
  Venda.MaquinaCapturada = nota.Maquina;
  captura::Registra(S, QStringLiteral("Capturar Balcão"), QStringLiteral("ORÇAMENTO NÚMERO = ") + nota.Numero);
  TZQuery itens(S.Rede);
  if (!S.Config.UnidadeInteira.trimmed().isEmpty()) {
    AbreConsulta(&itens, S.Rede, sqlItensNota(nota.Empresa, nota.Numero));
    if (!captura::UnidadesInteirasAceitas(S, itens)) {
      // Nothing of the note was copied: the sale does not carry its payment split.
      Venda.PagamentoCapturado = pagamentoAntes;
      Venda.MaquinaCapturada = maquinaAntes;
      return false;
    }
  }
  // The sale as it was, for a note none of whose lines can be copied.
  const TVendaEmCurso vendaAntes = Venda;
  QList<QVariant> cabecalhoAntes;
  Venda.Cliente = nota.Cliente;
  Venda.Vendedor = nota.Vendedor;
  Venda.TipoPrecoCapturado = nota.TipoPreco;
  // The discount the sale already gives for the items on the till (a note of
  // the same client captured before, in this run or before a crash): the sale
  // gives this note's besides.
  const bool comItens = !captura::ItensVazios(S);
  Currency descontoJa = 0;
  editaCabecalho(Db, [&](TDataSet& Cabecalho) {
    for (const char* col : kCabecalho) {
      const TField* f = Cabecalho.FindField(QString::fromLatin1(col));
      cabecalhoAntes << (f ? f->Value() : QVariant());
    }
    TField* desconto = Cabecalho.FindField(QStringLiteral("Desconto"));
    if (comItens && desconto && !desconto->IsNull()) descontoJa = Currency(desconto->AsFloat());
    captura::CopiaColunas(Transito, Cabecalho, kCabecalho);
    if (desconto && descontoJa != Currency())
      desconto->SetAsFloat(double(descontoJa + Currency(captura::Num(Transito, QStringLiteral("desconto")))));
  });
  // The note as copied: the payment closes this header row only, and only while
  // its items are still these. Read before the items: a change in between makes
  // the payment refuse the note rather than take items the till never copied.
  // The header's total as stored now, as its items are: the list may have been
  // read before the counter finished the note.
  Venda.RecnoNotaCapturada = static_cast<qint64>(captura::Num(Transito, QStringLiteral("recno")));
  double total = nota.Total;
  {
    TZQuery agora(S.Rede);
    if (AbreConsultaParametros(&agora, S.Rede, QStringLiteral("select total from transito where recno=:r"),
                               {{QStringLiteral("r"), Venda.RecnoNotaCapturada}}) &&
        !agora.IsEmpty())
      total = agora.Fields(0)->AsFloat();
  }
  // With the header as copied from the list: a client, seller or payment the
  // counter changed since the list was read is not what this sale carries.
  Venda.VersaoCapturada =
      VersaoDocumentoCapturado(S.Rede, QStringLiteral("ittrans"), nota.Empresa, nota.Numero, total, false);
  if (!Venda.VersaoCapturada.isEmpty()) Venda.VersaoCapturada += u'#' + cabecalhoDaNota(Transito);
  AbreConsulta(&itens, S.Rede, sqlItensNota(nota.Empresa, nota.Numero));
  // The lines the sale takes: the others stay in the queue when the sale is paid.
  Venda.LinhasNotaLevadas.emplace();
  captura::CopiaItens c;
  c.Pula = [&S, &nota](TDataSet& Item) { return semSaldo(S, Item, nota.Numero); };
  c.Preenche = [](TDataSet& Item, TDataSet& Linha) {
    const QString tipo = recibo::Txt(Item, QStringLiteral("tipo"));
    captura::CopiaColunas(Item, Linha, kCopiadosCaptura);
    copia(Item, QStringLiteral("basereducao"), Linha, QStringLiteral("reducaobase"));
    for (const char* c : kArredondados)
      if (TField* f = Linha.FindField(QString::fromLatin1(c)))
        f->SetAsFloat(ArredondaDuasCasas(recibo::Num(Item, QString::fromLatin1(c))));
    Linha.FieldByName(QStringLiteral("tipo"))->SetAsString(tipo == u"T" ? QStringLiteral("D")
                                                           : tipo == u"B" ? QStringLiteral("C")
                                                                          : tipo);
    if (tipo == u"E") Linha.FieldByName(QStringLiteral("imprimiu"))->SetAsString(QStringLiteral("E"));
    // The note's line it comes from, whose grid rows it takes when the sale is stored.
    if (TField* t = Linha.FindField(QStringLiteral("tabelaorigem"))) t->SetAsString(gradelinha::NotaBalcao());
    copia(Item, QStringLiteral("recno"), Linha, QStringLiteral("linhaorigem"));
  };
  // An item the counter had removed: the screen's own removal asks about it.
  c.Depois = [&Db, &Venda](TDataSet& Item) {
    Venda.LinhasNotaLevadas->append(recibo::Txt(Item, QStringLiteral("recno")).toLongLong());
    if (recibo::Txt(Item, QStringLiteral("tipo")) == u"E" && Db.Visao()) Db.Visao()->ExcluiItemAtual();
  };
  // The lines not taken (short of balance, or not reached when the item rules
  // stopped the copy) stay in the queue paid in cash: the sale's payments are
  // the note's less their value.
  const auto semOQueFicou = [&] {
    if (Venda.LinhasNotaLevadas->isEmpty()) return;
    Currency ficou = 0, levado = 0;
    bool algumFicou = false;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      const Currency valor = ValorNaNotaBalcao(recibo::Txt(itens, QStringLiteral("tipo")),
                                               Currency(recibo::Num(itens, QStringLiteral("total"))));
      if (Venda.LinhasNotaLevadas->contains(recibo::Txt(itens, QStringLiteral("recno")).toLongLong())) {
        levado += valor;
        continue;
      }
      algumFicou = true;
      ficou += valor;
    }
    if (!algumFicou) return;
    // The sale takes the discount up to the value of its lines; the rest stays
    // with the lines left in the queue, and so do less of the payments.
    const Currency desconto(captura::Num(Transito, QStringLiteral("desconto")));
    const Currency fica = DescontoQueFica(desconto, levado);
    const std::array<Currency, 5> pagos = PagamentosSemOQueFicou(Transito, ficou - fica);
    editaCabecalho(Db, [&](TDataSet& Cabecalho) {
      for (int k = 1; k <= 4; ++k)
        if (TField* f = Cabecalho.FindField(QStringLiteral("Pagamento%1").arg(k))) f->SetAsFloat(double(pagos[k]));
      if (TField* f = Cabecalho.FindField(QStringLiteral("Desconto")))
        f->SetAsFloat(double(descontoJa + desconto - fica));
    });
  };
  try {
    captura::CopiaItensParaCaixa(Db, itens, OrdemItens, c);
  } catch (...) {
    // The items copied before the stop stay on the till, and so does the sale.
    semOQueFicou();
    guardaAnterior();
    throw;
  }
  semOQueFicou();
  if (Venda.LinhasNotaLevadas->isEmpty() && !itens.IsEmpty()) {
    // Every line refused for its balance: nothing of the note is on the till,
    // and the sale does not take its client, seller or payment split; the note
    // stays in the queue as it is.
    if (!cabecalhoAntes.isEmpty())
      editaCabecalho(Db, [&](TDataSet& Cabecalho) {
        int i = 0;
        for (const char* col : kCabecalho) {
          if (TField* f = Cabecalho.FindField(QString::fromLatin1(col))) f->SetValue(cabecalhoAntes.value(i));
          ++i;
        }
      });
    Venda.PagamentoCapturado = pagamentoAntes;
    Venda.MaquinaCapturada = maquinaAntes;
    Venda.Cliente = vendaAntes.Cliente;
    Venda.Vendedor = vendaAntes.Vendedor;
    Venda.TipoPrecoCapturado = vendaAntes.TipoPrecoCapturado;
    Venda.RecnoNotaCapturada = vendaAntes.RecnoNotaCapturada;
    Venda.VersaoCapturada = vendaAntes.VersaoCapturada;
    Venda.LinhasNotaLevadas = vendaAntes.LinhasNotaLevadas;
    return false;
  }
  guardaAnterior();
  return true;
}

Currency ValorNaNotaBalcao(const QString& Tipo, Currency Total) {
  if (Tipo == u"E") return Currency();
  return Tipo == u"T" || Tipo == u"D" ? Currency() - Total : Total;
}

Currency DescontoQueFica(Currency Desconto, Currency Levado) {
  if (Desconto <= Currency()) return Currency();
  const Currency levado = Levado < Currency() ? Currency() : Levado;
  return Desconto > levado ? Desconto - levado : Currency();
}

Currency RestauraTotalNotaBalcao(TZConnection* Rede, const QVariant& Recno, const QString& Numero,
                                 const QString& Empresa, Currency Desconto, Currency Levado) {
  TZQuery resto(Rede);
  AbreConsultaParametros(&resto, Rede,
                         QStringLiteral("select tipo,total from ittrans where numero=:n and empresa=:e for update"),
                         {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}});
  Currency total = 0;
  for (resto.First(); !resto.Eof(); resto.Next())
    total += ValorNaNotaBalcao(recibo::Txt(resto, QStringLiteral("tipo")),
                               Currency(recibo::Num(resto, QStringLiteral("total"))));
  const Currency fica = DescontoQueFica(Desconto, Levado);
  total -= fica;
  ExecutaSqlLancamento(QStringLiteral("update transito set desconto=:d,total=:t,pagamento1=:t,pagamento2=0,"
                                      "pagamento3=0,pagamento4=0,forma2='',forma3='',forma4='',formapagamento='' "
                                      "where recno=:r"),
                       {{QStringLiteral("d"), double(fica)}, {QStringLiteral("t"), double(total)},
                        {QStringLiteral("r"), Recno}},
                       Rede);
  return total;
}

std::array<Currency, 5> PagamentosSemOQueFicou(const TDataSet& Nota, Currency Ficou) {
  std::array<Currency, 5> r{};
  Currency falta = Ficou;
  for (int k = 1; k <= 4; ++k) {
    const Currency pago(captura::Num(Nota, QStringLiteral("pagamento%1").arg(k)));
    const Currency tira = falta <= Currency() || pago <= Currency() ? Currency() : pago < falta ? pago : falta;
    falta -= tira;
    r[k] = pago - tira;
  }
  return r;
}

bool TemNotaBalcao(const ArgumentosPagamento& Args) {
  if (Args.Captura == CapturaVenda::NotaBalcao) return true;
  if (Args.Captura != CapturaVenda::Nenhuma) return false;
  return Args.NumeroVisivel && Args.NumeroPainel.size() >= 2 &&
         QStringLiteral("PV,OR").contains(Args.NumeroPainel.left(2));
}

namespace {
// Refuses the posting of the sale carrying the counter note Numero, for Motivo.
[[noreturn]] void recusaNota(const SessaoCaixa& S, const QString& Numero, const QString& Motivo) {
  throw ERecusaLancamento(S.Apelido() + QStringLiteral(", a nota de balcão [") + Numero + u']' + Motivo +
                          QStringLiteral("; esta venda não foi gravada. Exclua os itens da nota e capture de novo "
                                         "o que falta vender !!!"));
}

// Closes the counter note numero of the sale's company as the till copied it:
// its header row Recno, found as read then (Versao), and the lines it took
// (Linhas; unset: all of them).
void fechaNotaCopiada(const SessaoCaixa& S, const QString& numero, qint64 Recno, const QString& Versao,
                      const std::optional<QList<qint64>>& Linhas) {
  TZConnection* rede = S.Rede;
  const auto recusa = [&S, &numero](const QString& Motivo) { recusaNota(S, numero, Motivo); };
  const QString alterada = QStringLiteral(" foi alterada depois de capturada");
  // A note none of whose lines the sale carries any more (the cashier removed
  // them when told it was paid or changed elsewhere) sells nothing of it: one
  // gone or changed is left as it is.
  const bool carrega = levaLinhasDaNota(S, numero);
  // The note of the sale's company only: numbered per company, another
  // company's note of the same number stays.
  const ParametrosSql chave{{QStringLiteral("n"), numero}, {QStringLiteral("e"), S.Empresa}};
  ParametrosSql daLinha = chave;
  daLinha.append({QStringLiteral("r"), Recno});
  TZQuery z(rede);
  AbreConsultaParametros(&z, rede,
                         QStringLiteral("select * from transito where recno=:r and numero=:n and empresa=:e "
                                        "for update"),
                         daLinha);
  if (!z.Active() || z.IsEmpty()) {
    if (!carrega) return;
    // Gone: paid at another till, or taken back by the counter and sent again.
    TZQuery outra(rede);
    AbreConsultaParametros(&outra, rede,
                           QStringLiteral("select recno from transito where numero=:n and empresa=:e limit 1 for "
                                          "update"),
                           chave);
    recusa(outra.Active() && !outra.IsEmpty() ? alterada : QStringLiteral(" já foi paga em outro caixa"));
  }
  const TField* campoTotal = z.FieldByName(QStringLiteral("total"));
  const double total = campoTotal->IsNull() ? 0 : campoTotal->AsFloat();
  if (VersaoDocumentoCapturado(rede, QStringLiteral("ittrans"), S.Empresa, numero, total, true) + u'#' +
          cabecalhoDaNota(z) !=
      Versao) {
    if (!carrega) return;
    recusa(alterada);
  }
  if (Linhas) {
    // Only the lines the sale took leave the queue: a line refused at the
    // capture stays there under the note's header, in cash.
    TZQuery linhas(rede);
    AbreConsultaParametros(&linhas, rede,
                           QStringLiteral("select recno,tipo,total from ittrans where numero=:n and empresa=:e "
                                          "for update"),
                           chave);
    QList<qint64> levadas, ficam;
    Currency levado = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      const qint64 linha = recibo::Txt(linhas, QStringLiteral("recno")).toLongLong();
      const bool levada = Linhas->contains(linha);
      (levada ? levadas : ficam) << linha;
      if (levada)
        levado += ValorNaNotaBalcao(recibo::Txt(linhas, QStringLiteral("tipo")),
                                    Currency(recibo::Num(linhas, QStringLiteral("total"))));
    }
    // Nothing of the note was taken: it stays as it is.
    if (levadas.isEmpty() && !ficam.isEmpty()) return;
    if (!ficam.isEmpty()) {
      for (const qint64 linha : std::as_const(levadas))
        ExecutaSqlLancamentoContando(QStringLiteral("delete from ittrans where recno=:l and numero=:n and "
                                                    "empresa=:e"),
                                     ParametrosSql(chave) << ParametroSql{QStringLiteral("l"), linha}, rede);
      RestauraTotalNotaBalcao(rede, Recno, numero, S.Empresa,
                              Currency(recibo::Num(z, QStringLiteral("desconto"))), levado);
      return;
    }
  }
  if (ExecutaSqlLancamentoContando(QStringLiteral("delete from transito where recno=:r and numero=:n and "
                                                  "empresa=:e"),
                                   daLinha, rede) == 0)
    recusa(QStringLiteral(" já foi paga em outro caixa"));
  ExecutaSqlLancamentoContando(QStringLiteral("delete from ittrans where numero=:n and empresa=:e"), chave, rede);
}

// The counter notes whose lines the sale carries (the note's line each item
// came from) without the sale holding their capture: a sale the till offered
// again after a crash, the capture lost with the program. Their lines on the
// till leave the queue; a line no longer there was paid at another till or
// changed at the counter, and refuses the sale. The header stays with the
// lines the till does not carry, or leaves with the last of them (a line the
// counter had removed, worth nothing, goes with it). Lines the counter itself
// brought back (a counter item, kind "B", which a till's copy never makes)
// already left the queue when the counter took them.
void fechaNotasDosItens(const TVendaEmCurso& Venda, const SessaoCaixa& S, const QString& Painel) {
  QSet<QString> conhecidas{Venda.PagamentoCapturado.trimmed(), Painel.trimmed()};
  for (const TVendaEmCurso::NotaAnterior& n : Venda.NotasAnteriores) conhecidas.insert(n.Numero.trimmed());
  QMap<QString, QSet<qint64>> notas;
  {
    TZQuery itens(S.Local);
    AbreConsultaParametros(&itens, S.Local,
                           QStringLiteral("select numero,linhaorigem,tipo from ") +
                               S.TabelaMaquina(QStringLiteral("itbalcao")) + QStringLiteral(" where tabelaorigem=:t"),
                           {{QStringLiteral("t"), gradelinha::NotaBalcao()}});
    QSet<QString> doBalcao;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      const QString numero = recibo::Txt(itens, QStringLiteral("numero")).trimmed();
      const qint64 linha = recibo::Txt(itens, QStringLiteral("linhaorigem")).trimmed().toLongLong();
      if (recibo::Txt(itens, QStringLiteral("tipo")).trimmed() == u"B") doBalcao.insert(numero);
      if (!numero.isEmpty() && linha > 0 && !conhecidas.contains(numero)) notas[numero].insert(linha);
    }
    for (const QString& numero : std::as_const(doBalcao)) notas.remove(numero);
  }
  TZConnection* rede = S.Rede;
  for (auto it = notas.cbegin(); it != notas.cend(); ++it) {
    const QString& numero = it.key();
    const ParametrosSql chave{{QStringLiteral("n"), numero}, {QStringLiteral("e"), S.Empresa}};
    TZQuery z(rede);
    AbreConsultaParametros(&z, rede,
                           QStringLiteral("select recno,desconto from transito where numero=:n and empresa=:e limit 1 "
                                          "for update"),
                           chave);
    if (!z.Active() || z.IsEmpty()) recusaNota(S, numero, QStringLiteral(" já foi paga em outro caixa"));
    TZQuery linhas(rede);
    AbreConsultaParametros(&linhas, rede,
                           QStringLiteral("select recno,tipo,total from ittrans where numero=:n and empresa=:e "
                                          "for update"),
                           chave);
    QList<qint64> ficam;
    Currency levado = 0;
    int achadas = 0;
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      const qint64 linha = recibo::Txt(linhas, QStringLiteral("recno")).toLongLong();
      const QString tipo = recibo::Txt(linhas, QStringLiteral("tipo")).trimmed();
      if (it.value().contains(linha)) {
        ++achadas;
        levado += ValorNaNotaBalcao(tipo, Currency(recibo::Num(linhas, QStringLiteral("total"))));
      } else if (tipo != u"E") {
        ficam << linha;
      }
    }
    if (achadas != it.value().size()) recusaNota(S, numero, QStringLiteral(" foi alterada depois de capturada"));
    if (ficam.isEmpty()) {
      ExecutaSqlLancamentoContando(QStringLiteral("delete from ittrans where numero=:n and empresa=:e"), chave, rede);
      ExecutaSqlLancamentoContando(QStringLiteral("delete from transito where numero=:n and empresa=:e"), chave, rede);
      continue;
    }
    for (const qint64 linha : it.value())
      ExecutaSqlLancamentoContando(QStringLiteral("delete from ittrans where recno=:l and numero=:n and empresa=:e"),
                                   ParametrosSql(chave) << ParametroSql{QStringLiteral("l"), linha}, rede);
    RestauraTotalNotaBalcao(rede, z.Fields(0)->Value(), numero, S.Empresa,
                            Currency(recibo::Num(z, QStringLiteral("desconto"))), levado);
  }
}
}  // namespace

void FechaNotaBalcaoCapturada(const TVendaEmCurso& Venda, const ArgumentosPagamento& Args) {
  fechaNotasDosItens(Venda, Args.Sessao, TemNotaBalcao(Args) ? Args.NumeroPainel : QString());
  if (!TemNotaBalcao(Args)) return;
  const SessaoCaixa& S = Args.Sessao;
  const QString numero = Args.NumeroPainel;
  TZConnection* rede = S.Rede;
  const auto recusa = [&S, &numero](const QString& Motivo) { recusaNota(S, numero, Motivo); };
  // The notes of the same client captured into the sale before the one shown:
  // their lines are sold too.
  for (const TVendaEmCurso::NotaAnterior& n : Venda.NotasAnteriores)
    if (n.Numero.trimmed() != numero.trimmed()) fechaNotaCopiada(S, n.Numero, n.Recno, n.Versao, n.Linhas);
  // What the capture read belongs to the note of the number the till shows.
  const bool capturada = Venda.RecnoNotaCapturada > 0 && !Venda.VersaoCapturada.isEmpty() &&
                         Venda.PagamentoCapturado.trimmed() == numero.trimmed();
  if (capturada) {
    fechaNotaCopiada(S, numero, Venda.RecnoNotaCapturada, Venda.VersaoCapturada, Venda.LinhasNotaLevadas);
    return;
  }
  const QString daEmpresa = QStringLiteral(" and empresa=") + q(S.Empresa);
  const qint64 cabecalhos =
      executaContando(rede, QStringLiteral("delete from transito where numero=") + q(numero) + daEmpresa);
  executaContando(rede, QStringLiteral("delete from ittrans where numero=") + q(numero) + daEmpresa);
  if (cabecalhos == 0) recusa(QStringLiteral(" já foi paga em outro caixa"));
}
