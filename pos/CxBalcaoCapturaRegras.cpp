#include "pos/CxBalcaoCapturaRegras.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <optional>

#include "app/core/FrmVariaveis_Venda.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "pos/CxArq.h"
#include "pos/CxBalcaoPreviaSql.h"
#include "pos/CxCaixaCapturaOsRegras.h"
#include "pos/CxCaixaCapturaRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The header columns a capture writes, as they stood before it: put back when
// the document was taken by another workstation meanwhile.
const char* const kCabecalhoBalcao[] = {
    "observacoes", "tipovenda",  "desconto",     "forma2",       "forma3", "forma4", "pagamento1", "pagamento2",
    "pagamento3",  "pagamento4", "q2",           "q3",           "q4",     "data2",  "data3",      "data4",
    "banco",       "agencia",    "numerocheque", "numerocartao", "p1",     "p2",     "p3",         "p4",
    "p5",          "p6",         "p7",           "p8",           "p9",     "p10",    "obs"};

using LinhaCaptura = QMap<QString, QVariant>;

LinhaCaptura leCabecalho(const SessaoCaixa& S) {
  LinhaCaptura l;
  TZQuery z(balcao::Local(S));
  balcao::Abre(z, balcao::Local(S),
               QStringLiteral("select * from ") + balcao::TabelaCabecalho(S) + QStringLiteral(" limit 1"));
  if (z.IsEmpty()) return l;
  for (const char* c : kCabecalhoBalcao)
    if (TField* f = z.FindField(QString::fromLatin1(c))) l.insert(QString::fromLatin1(c), f->Value());
  return l;
}

void gravaCabecalhoCaptura(const SessaoCaixa& S, const LinhaCaptura& Valores) {
  if (Valores.isEmpty()) return;
  QStringList sets;
  balcao::Valores v;
  int k = 0;
  for (auto it = Valores.cbegin(); it != Valores.cend(); ++it, ++k) {
    sets << it.key() + QStringLiteral("=:c%1").arg(k);
    v.append({QStringLiteral("c%1").arg(k), it.value()});
  }
  balcao::Executa(balcao::Local(S),
                  QStringLiteral("update ") + balcao::TabelaCabecalho(S) + QStringLiteral(" set ") + sets.join(u','), v);
}

QVariant valorCaptura(const TDataSet& D, const QString& Campo) {
  TField* f = D.FindField(Campo);
  return f ? f->Value() : QVariant();
}

bool itensPendentes(const SessaoCaixa& S) {
  return balcao::Existe(balcao::Local(S),
                        QStringLiteral("select recno from ") + balcao::TabelaItens(S) + QStringLiteral(" limit 1"));
}

// A product short of balance (codigo, empresa): told and logged; true when left out.
bool semSaldoBalcao(const SessaoCaixa& S, const QString& Codigo, const QString& Empresa, double Qtde, const QString& Descricao,
                    const QString& Numero, const QString& Operacao, QString* TipoProduto = nullptr) {
  TZQuery p(balcao::Rede(S));
  balcao::Abre(p, balcao::Rede(S),
               QStringLiteral("select recno,tipoproduto,saldo from estoque where codigo=:c and empresa=:e limit 1"),
               {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  if (p.IsEmpty()) return false;
  if (TipoProduto) *TipoProduto = balcao::Txt(p, QStringLiteral("tipoproduto")).left(1);
  // On the places quantities keep (3 packs of 0,1 on a balance of 0,3 pass).
  if (ComparaNasCasas(Qtde, balcao::Num(p, QStringLiteral("saldo")), CasasQuantidade) <= 0) return false;
  balcao::Mensagem(S, QStringLiteral(", Saldo insuficiente no Produto [") + Descricao +
                   QStringLiteral("] não será lançado na Venda !!!"));
  GravaLog(AutorLogDaSessao(S), Operacao, QStringLiteral("Informado ao Operador que Produto [") + Descricao +
                         QStringLiteral("] não foi lançado na venda por motivo de saldo insuficiente documento número [") +
                         Numero + (Operacao == u"CAPTURA BALCÃO" ? QStringLiteral("]!!!") : QStringLiteral("] !!!")));
  return true;
}

// The product's units one unit of a line holds (a box of 12 holds 12).
double unidadesDaLinha(double QtdeRelacionada) { return QtdeRelacionada > 0 ? QtdeRelacionada : 1; }

// Appends one item row through the data module (its post rules see the
// product, opened in Db.Estoque); answers the row's recno.
QVariant acrescenta(TCaixaDb& Db, const QString& Codigo, const QString& Empresa, const QList<QPair<QString, QVariant>>& Colunas) {
  const SessaoCaixa& S = Db.Sessao();
  balcao::Abre(Db.Estoque, balcao::Rede(S), QStringLiteral("select * from estoque where codigo=:c and empresa=:e"),
               {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  TZQuery& b = Db.BalcaoMaq;
  Db.IncluiItem();
  try {
    for (const auto& [campo, v] : Colunas)
      if (TField* f = b.FindField(campo)) f->SetValue(v);
    b.Post();
  } catch (...) {
    if (b.State() == dsInsert || b.State() == dsEdit) b.Cancel();
    throw;
  }
  QCoreApplication::processEvents();
  return valorCaptura(b, QStringLiteral("recno"));
}

// The rows copied are removed and the header put back (the document was gone).
void desfaz(const SessaoCaixa& S, const QList<QVariant>& Recnos, const LinhaCaptura& Cabecalho) {
  for (const QVariant& r : Recnos)
    balcao::Executa(balcao::Local(S),
                    QStringLiteral("delete from ") + balcao::TabelaItens(S) + QStringLiteral(" where recno=:r"),
                    {{QStringLiteral("r"), r}});
  gravaCabecalhoCaptura(S, Cabecalho);
}

// A line of the document as the copy read it, every column.
QString linhaLida(const TDataSet& Linha) {
  QStringList r;
  for (int k = 0; k < Linha.FieldCount(); ++k) r << Linha.Fields(k)->AsString();
  return r.join(u'|');
}

// Writes a row back with every column it was read with (names from the table itself).
void insereLinha(const SessaoCaixa& S, const QString& Tabela, const QMap<QString, QVariant>& Linha) {
  QStringList nomes;
  for (const QString& nome : Linha.keys()) nomes << u'`' + QString(nome).remove(u'`') + u'`';
  InsereLinhasLancamento(Tabela, nomes, {Linha.values()}, balcao::Rede(S));
}

// The quotation's header (os.recno Recno) set to the discount given, its total
// the lines it holds now (Numero, Empresa) less that discount, and the seller's
// commission on it; Exatos, the header's total and commission as they stood,
// written as they are (its lines are again those it held then).
void restauraTotalOrcamento(const SessaoCaixa& S, const QVariant& Recno, const QString& Numero, const QString& Empresa,
                            double Desconto, const std::optional<QPair<QVariant, QVariant>>& Exatos) {
  QVariant total, vlcomissao;
  bool comComissao = true;
  if (Exatos) {
    total = Exatos->first;
    vlcomissao = Exatos->second;
  } else {
    TZQuery resto(balcao::Rede(S));
    AbreConsultaParametros(&resto, balcao::Rede(S),
                           QStringLiteral("select coalesce((select sum(total) from osdet where numero=:n and "
                                          "empresa=:e),0),comissao from os where recno=:r for update"),
                           {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}, {QStringLiteral("r"), Recno}});
    const Currency t = Currency(resto.Fields(0)->AsFloat()) - Currency(Desconto);
    const double comissao = resto.Fields(1)->IsNull() ? 0 : resto.Fields(1)->AsFloat();
    total = double(t);
    comComissao = comissao != 0;
    if (comComissao) vlcomissao = double(DinheiroVezes(t, comissao / 100));
  }
  balcao::Valores v{{QStringLiteral("d"), Desconto}, {QStringLiteral("t"), total}, {QStringLiteral("r"), Recno}};
  if (comComissao) v.append({QStringLiteral("vc"), vlcomissao});
  balcao::Executa(balcao::Rede(S),
                  QStringLiteral("update os set descontototal=:d,total=:t") +
                      (comComissao ? QStringLiteral(",vlcomissao=:vc") : QString()) + QStringLiteral(" where recno=:r"),
                  v);
}

enum class Reivindicacao { Tomado, Sumiu, Mudou };

// Takes the document: the header row locked and deleted with its items in one
// posting. Sumiu when another workstation deleted it first; Mudou when its
// header is no longer the row the copy took its client, discount and payment
// from (Cabecalho, every column as the list read it), or its items are no
// longer those the copy read (Lidas, by ItensSql, every line read whether
// copied or not): another workstation changed, added or removed one meanwhile,
// and deleting them would lose what it wrote.
Reivindicacao reivindica(const SessaoCaixa& S, const QString& Tabela, const QVariant& Recno, const QString& TabelaItens,
                         const QString& Numero, const QString& EmpresaItens, const QString& ItensSql,
                         const QString& Cabecalho, const QStringList& Lidas,
                         TVendaEmCurso::OrcamentoTomado* Tomadas = nullptr, const QSet<qint64>* Levadas = nullptr,
                         Currency* Ficou = nullptr) {
  Reivindicacao r = Reivindicacao::Tomado;
  ExecutaLancamento([&] {
    r = Reivindicacao::Tomado;
    if (Tomadas) *Tomadas = {};
    TZQuery cabecalho(balcao::Rede(S));
    AbreConsultaParametros(&cabecalho, balcao::Rede(S),
                           QStringLiteral("select * from ") + Tabela + QStringLiteral(" where recno=:r for update"),
                           {{QStringLiteral("r"), Recno}});
    if (cabecalho.IsEmpty()) {
      r = Reivindicacao::Sumiu;
      return;
    }
    if (linhaLida(cabecalho) != Cabecalho) {
      r = Reivindicacao::Mudou;
      return;
    }
    TZQuery agora(balcao::Rede(S));
    AbreConsultaParametros(&agora, balcao::Rede(S), ItensSql + QStringLiteral(" for update"),
                           {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), EmpresaItens}});
    QStringList linhas;
    QList<qint64> mantidas;
    const bool nota = Tabela == u"transito";
    // The value of the lines taken: the header's discount goes with them up to it.
    Currency levado = 0;
    for (agora.First(); !agora.Eof(); agora.Next()) {
      linhas << linhaLida(agora);
      const qint64 linha = balcao::Txt(agora, QStringLiteral("recno")).toLongLong();
      if (Levadas && !Levadas->contains(linha)) {
        mantidas << linha;
        continue;
      }
      if (Tomadas) Tomadas->Itens << ColunasDaLinha(agora);
      const Currency total(balcao::Num(agora, QStringLiteral("total")));
      const QString tipo = balcao::Txt(agora, QStringLiteral("tipo")).trimmed();
      // A quotation's remark (kind "R") comes along out of the sale's totals:
      // it sells nothing, so it takes none of the discount.
      if (nota) levado += ValorNaNotaBalcao(tipo, total);
      else if (tipo != u"R") levado += total;
    }
    if (linhas != Lidas) {
      r = Reivindicacao::Mudou;
      return;
    }
    if (Tomadas) Tomadas->Cabecalho = ColunasDaLinha(cabecalho);
    if (!mantidas.isEmpty()) {
      // A line refused here stays in the queue, and its header with it: only
      // the lines taken leave. The header's discount went with this capture up
      // to the value of the lines it took (a capture of the rest would give it
      // again), the rest of it stays; its total is the lines it still holds
      // less that rest, and so is the seller's commission.
      for (const qint64 linha : std::as_const(*Levadas))
        balcao::Executa(balcao::Rede(S),
                        QStringLiteral("delete from ") + TabelaItens + QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), linha}});
      const Currency desconto(
          balcao::Num(cabecalho, nota ? QStringLiteral("desconto") : QStringLiteral("descontototal")));
      const Currency fica = DescontoQueFica(desconto, levado);
      if (nota) {
        const Currency t = RestauraTotalNotaBalcao(balcao::Rede(S), Recno, Numero, EmpresaItens, desconto, levado);
        if (Ficou) *Ficou = t;
      } else {
        restauraTotalOrcamento(S, Recno, Numero, EmpresaItens, double(fica), std::nullopt);
      }
      if (Tomadas) {
        Tomadas->CabecalhoFicou = true;
        Tomadas->Mantidas = mantidas;
        Tomadas->DescontoFicou = fica;
      }
      return;
    }
    balcao::Executa(balcao::Rede(S), QStringLiteral("delete from ") + Tabela + QStringLiteral(" where recno=:r"),
                    {{QStringLiteral("r"), Recno}});
    balcao::Executa(balcao::Rede(S),
                    QStringLiteral("delete from ") + TabelaItens + QStringLiteral(" where numero=:n and empresa=:e"),
                    {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), EmpresaItens}});
  });
  return r;
}

void avisaSumiu(const SessaoCaixa& S, const QString& Numero, Reivindicacao Motivo = Reivindicacao::Sumiu) {
  balcao::Mensagem(S,
                   QStringLiteral(", o documento [") + Numero +
                       (Motivo == Reivindicacao::Mudou
                            ? QStringLiteral("] foi alterado em outra estação durante a captura; nada foi capturado, "
                                             "capture-o de novo !!!")
                            : QStringLiteral("] acabou de ser capturado em outra estação e não está mais disponível !!!")),
                   QStringLiteral("Operação Incorreta !!!"));
}

// Every line of the document refused (short of balance, sold by serial only):
// the counter takes nothing of it, neither its header nor its number, and the
// document stays where it was, whole, to be captured when the goods come.
void avisaNadaLancado(const SessaoCaixa& S, const QString& Documento, const QString& Numero) {
  balcao::Mensagem(S,
                   QStringLiteral(", nenhum item ") + Documento + QStringLiteral(" [") + Numero +
                       QStringLiteral("] pôde ser lançado; nada foi capturado e o documento continua como estava !!!"),
                   QStringLiteral("Atenção"));
}

QString total(Currency Valor) { return FloatToStrF(double(Valor), TFloatFormat::ffNumber, 15, 2); }

}  // namespace

QString SufixoNumeroBalcao(const QString& NumeroCaixa, const QDate& DataServidor) {
  if (!NumeroCaixa.trimmed().isEmpty()) return NumeroCaixa.trimmed();
  return QStringLiteral("%1").arg(DataServidor.year() % 100, 2, 10, QLatin1Char('0'));
}

QString CompletaNumeroBalcao(const QString& Digitado, const QString& Sufixo) {
  const QString t = Digitado.trimmed().toUpper();
  if (t.contains(QStringLiteral("OR"))) return t;
  const qsizetype barra = t.indexOf(u'/');
  if (barra < 0) return QStringLiteral("OR-") + CompletaZeros(InteiroDoTexto(t).value_or(0), 8) + u'/' + Sufixo;
  return QStringLiteral("OR-") + CompletaZeros(InteiroDoTexto(t.left(barra)).value_or(0), 8) + t.mid(barra, 3);
}

bool ConfirmaCapturaBalcao(const SessaoCaixa& S, const QString& Cliente, Currency Total, bool Orcamento) {
  return balcao::Pergunta(S, (Orcamento ? QStringLiteral(", o documento a ser capturada Pertence a [")
                                     : QStringLiteral(", a Nota de Balcão a ser capturada Pertence a [")) +
                          Cliente + QStringLiteral("] no valor de [") + total(Total) + QStringLiteral("] ?"));
}

bool BuscaNotaBalcao(TCaixaDb& Db, const QString& Numero, const QString& Empresa) {
  const SessaoCaixa& S = Db.Sessao();
  balcao::Abre(Db.Transito, balcao::Rede(S), QStringLiteral("select * from transito where empresa=:e and numero=:n"),
               {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  if (!Db.Transito.IsEmpty()) return true;
  balcao::Mensagem(S, QStringLiteral(", Número: ") + Numero + QStringLiteral(" não foi Encontrado !!!"));
  balcao::Abre(Db.Transito, balcao::Rede(S), QStringLiteral("select * from transito where Origem='B'"));
  return false;
}

int BuscaOrcamentoBalcao(TCaixaDb& Db, const QString& Numero, const QString& DataMinima, const QString& Nome,
                         const QString& Empresa) {
  const SessaoCaixa& S = Db.Sessao();
  if (!Numero.trimmed().isEmpty()) {
    const balcao::Valores v{{QStringLiteral("n"), Numero.trimmed()}, {QStringLiteral("e"), Empresa}};
    if (!balcao::Existe(balcao::Rede(S), QStringLiteral("select recno from os where empresa=:e and numero=:n limit 1"),
                        v)) {
      balcao::Mensagem(S, QStringLiteral(", Número: ") + Numero.trimmed() + QStringLiteral(" não foi encontrado !!!"));
      return -1;
    }
    balcao::Abre(
        Db.VendaX, balcao::Rede(S),
        QStringLiteral("select * from os where numero=:n and empresa=:e and Tipo='3' order by data desc,numero"), v);
    return Db.VendaX.RecordCount();
  }
  QStringList filtro;
  balcao::Valores v;
  // A date left blank asks nothing; one typed in part is read whole (" 5/03/2026"
  // is the 5th) or refused, never dropped to list every quotation of the name.
  if (!DataNaoDigitada(DataMinima)) {
    const QDate d = DataDigitadaDiaMesAno(DataMinima);
    if (!d.isValid()) {
      balcao::Mensagem(S, QStringLiteral(" a data para capturar orçamento está Incorreta, por favor Verifique."));
      return -2;
    }
    filtro << QStringLiteral("data>=:d");
    v.append({QStringLiteral("d"), d.toString(QStringLiteral("yyyy-MM-dd"))});
  }
  if (!Nome.trimmed().isEmpty()) {
    filtro << QStringLiteral("cliente like :c");
    v.append({QStringLiteral("c"), QString(Nome.trimmed() + u'%')});
  }
  if (filtro.isEmpty()) {
    balcao::Mensagem(S, QStringLiteral(", defina um dos campos acima para localizar orçamento !!!"));
    return -1;
  }
  balcao::Abre(Db.VendaX, balcao::Rede(S),
               QStringLiteral("select * from os where ") + filtro.join(QStringLiteral(" and ")) +
                   QStringLiteral(" and Tipo='3' order by data desc,numero"),
               v);
  return Db.VendaX.RecordCount();
}

CapturaBalcao CapturaNotaBalcao(TCaixaDb& Db, TVendaEmCurso& Venda, TPreviaBalcao& Previa,
                                const ConfigPreviaBalcao& Config, const ContextoCapturaBalcao& Contexto) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& nota = Db.Transito;
  if (!nota.Active() || nota.IsEmpty()) return CapturaBalcao::Recusada;
  const QString numero = balcao::Txt(nota, QStringLiteral("numero"));
  // With numbers drawn per company two companies may hold the same number: the
  // note's items are those of its own company.
  const QString empresaNota = balcao::Txt(nota, QStringLiteral("empresa"));
  const QString cliente = balcao::Txt(nota, QStringLiteral("cliente"));
  const QVariant recno = valorCaptura(nota, QStringLiteral("recno"));
  // The client guard.
  if (!Contexto.NomeCliente.trimmed().isEmpty() && Contexto.NomeCliente.trimmed() != cliente && itensPendentes(S)) {
    balcao::Mensagem(S,
        QStringLiteral(", não é possivel capturar este balcão pois existem Itens Pendentes no seu Caixa e estes "
                       "são para outro Cliente. Conclua primeiro a venda em seu caixa e então volte a capturar o "
                       "Balcão."),
        QStringLiteral("Operação Incorreta !!!"));
    return CapturaBalcao::Recusada;
  }
  // A quotation captured before whose items the counter no longer holds goes
  // back first: the note taken now would leave in its place (sent to the till
  // or saved) and the quotation with it.
  if (!itensPendentes(S) && !DevolveOrcamentoCapturado(Db, true)) return CapturaBalcao::Recusada;
  // The header's preview columns from the note.
  const LinhaCaptura antes = leCabecalho(S);
  // Items already on the counter (a note of the same client captured before):
  // the note gives the discount they had and its own besides.
  const Currency descontoJa =
      itensPendentes(S) ? Currency(antes.value(QStringLiteral("desconto")).toDouble()) : Currency();
  LinhaCaptura novo;
  for (const char* c : kCabecalhoBalcao) {
    const QString col = QString::fromLatin1(c);
    if (col != u"obs") novo.insert(col, valorCaptura(nota, col));
  }
  if (descontoJa != Currency())
    novo.insert(QStringLiteral("desconto"),
                double(descontoJa + Currency(balcao::Num(nota, QStringLiteral("desconto")))));
  novo.insert(QStringLiteral("obs"), balcao::Txt(nota, QStringLiteral("formapagamento")));
  gravaCabecalhoCaptura(S, novo);
  // The items.
  QList<QVariant> copiados;
  QStringList lidas;
  const QString sqlItens = QStringLiteral("select * from ittrans where Numero=:n and empresa=:e order by recno");
  TZQuery itens(balcao::Rede(S));
  balcao::Abre(itens, balcao::Rede(S), sqlItens, {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresaNota}});
  Db.BalcaoMaq.DisableControls();
  const auto reabre = [&] {
    Db.BalcaoMaq.EnableControls();
    Db.AbreItens(Contexto.OrdemItens);
  };
  Db.AbreItens(Contexto.OrdemItens);
  // A line left out, and a line the sale takes (a removed one it does not).
  bool algumRecusado = false, algumEntrou = false;
  // The note's lines the counter takes: a line refused stays in the queue.
  QSet<qint64> levadas;
  TVendaEmCurso::OrcamentoTomado tomada;
  Currency ficou = 0;
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      lidas << linhaLida(itens);
      const auto t = [&](const char* c) { return balcao::Txt(itens, QString::fromLatin1(c)); };
      const auto n = [&](const char* c) { return balcao::Num(itens, QString::fromLatin1(c)); };
      const QString baixa = t("empresabaixa").trimmed();
      const QString estoque = baixa.isEmpty() ? S.Empresa : baixa;
      if (!Config.EstoqueNegativoOrcamento &&
          semSaldoBalcao(S, t("codigo"), estoque, n("qtde") * unidadesDaLinha(n("qtderelacionada")), t("descricao"),
                         t("numero"), QStringLiteral("CAPTURA BALCÃO"))) {
        algumRecusado = true;
        continue;
      }
      const QString tipo = t("tipo").trimmed();
      if (tipo != u"E") algumEntrou = true;
      copiados << acrescenta(
          Db, t("codigo"), estoque,
          {{QStringLiteral("numero"), t("numero")},
           {QStringLiteral("codigo"), t("codigo")},
           {QStringLiteral("codigofornecedor"), t("codigofornecedor")},
           {QStringLiteral("descricao"), t("descricao")},
           {QStringLiteral("detalhada"), t("detalhada")},
           {QStringLiteral("unidade"), t("unidade")},
           {QStringLiteral("ICMS"), n("icms")},
           {QStringLiteral("reducaobase"), n("basereducao")},
           {QStringLiteral("PRECOVENDA"), n("precovenda")},
           {QStringLiteral("VLDESCONTO"), ArredondaDuasCasas(n("vldesconto"))},
           {QStringLiteral("VLACRESCIMO"), ArredondaDuasCasas(n("vlacrescimo"))},
           {QStringLiteral("classificacaofiscal"), t("classificacaofiscal")},
           {QStringLiteral("QTDE"), n("qtde")},
           {QStringLiteral("QtdeRelacionada"), n("qtderelacionada")},
           // Its batch: sent to the till again, the payment takes the units from it.
           {QStringLiteral("lote"), t("lote")},
           {QStringLiteral("sittrib"), t("sittrib")},
           {QStringLiteral("tipo"), tipo == u"T" || tipo == u"D" ? QStringLiteral("D")
                                    : tipo == u"E"               ? QStringLiteral("E")
                                                                 : QStringLiteral("B")},
           {QStringLiteral("DESCONTO"), ArredondaDuasCasas(n("desconto"))},
           {QStringLiteral("ACRESCIMO"), n("acrescimo")},
           {QStringLiteral("COMISSAO"), n("comissao")},
           {QStringLiteral("VLCOMISSAO"), n("vlcomissao")},
           {QStringLiteral("vendedor"), t("vendedor")},
           {QStringLiteral("tipoproduto"), t("tipoproduto")},
           {QStringLiteral("empresabaixa"), t("empresabaixa")},
           {QStringLiteral("imprimiu"), tipo},
           {QStringLiteral("formapagamento"), t("formapagamento")},
           {QStringLiteral("empresa"), t("empresa")},
           {QStringLiteral("TOTAL"), n("total")},
           // The note's line it comes from: its grid rows go with the item.
           {QStringLiteral("tabelaorigem"), gradelinha::NotaBalcao()},
           {QStringLiteral("linhaorigem"), valorCaptura(itens, QStringLiteral("recno"))}});
      levadas.insert(balcao::Txt(itens, QStringLiteral("recno")).toLongLong());
    }
    if (algumRecusado && !algumEntrou) {
      desfaz(S, copiados, antes);
      reabre();
      avisaNadaLancado(S, QStringLiteral("da Nota de Balcão"), numero);
      return CapturaBalcao::Recusada;
    }
    // The claim: one workstation only takes the note.
    if (const Reivindicacao r =
            reivindica(S, QStringLiteral("transito"), recno, QStringLiteral("ittrans"), numero, empresaNota, sqlItens,
                       linhaLida(nota), lidas, &tomada, algumRecusado ? &levadas : nullptr, &ficou);
        r != Reivindicacao::Tomado) {
      desfaz(S, copiados, antes);
      reabre();
      avisaSumiu(S, numero, r);
      return CapturaBalcao::Sumiu;
    }
  } catch (...) {
    desfaz(S, copiados, antes);
    reabre();
    throw;
  }
  reabre();
  // Taken in part: the header that stayed in the queue pays its lines in cash,
  // so the payments the counter brought are the note's less that amount (cash
  // first); sent again, the counter's note takes that header's place.
  Venda.RecnoNotaCapturada = tomada.CabecalhoFicou ? recno.toLongLong() : 0;
  if (tomada.CabecalhoFicou) {
    LinhaCaptura pagamentos;
    const std::array<Currency, 5> pagos = PagamentosSemOQueFicou(nota, ficou);
    for (int k = 1; k <= 4; ++k) pagamentos.insert(QStringLiteral("pagamento%1").arg(k), double(pagos[k]));
    pagamentos.insert(QStringLiteral("desconto"), double(descontoJa + Currency(balcao::Num(nota, QStringLiteral("desconto"))) -
                                                         tomada.DescontoFicou));
    gravaCabecalhoCaptura(S, pagamentos);
  }
  Venda.Cliente = cliente;
  Venda.Vendedor = balcao::Txt(nota, QStringLiteral("vendedor"));
  Venda.NumeroCapturado = numero;
  GravaLog(AutorLogDaSessao(S), QStringLiteral("Capturar Balcão"), QStringLiteral("ORÇAMENTO NÚMERO = ") + numero);
  LePreviaCabecalho(S, Previa);
  Previa.NumeroEmMaos = numero;
  Previa.TipoPrecoTexto = balcao::Txt(nota, QStringLiteral("tipopreco"));
  return CapturaBalcao::Capturada;
}

CapturaBalcao CapturaOrcamentoBalcao(TCaixaDb& Db, TVendaEmCurso& Venda, TPreviaBalcao& Previa,
                                     const ConfigPreviaBalcao& Config, const ContextoCapturaBalcao& Contexto,
                                     bool Orcamento) {
  const SessaoCaixa& S = Db.Sessao();
  TZQuery& os = Db.VendaX;
  if (!os.Active() || os.IsEmpty()) return CapturaBalcao::Recusada;
  const QString palavra = Orcamento ? QStringLiteral("Orçamento") : QStringLiteral("Documento");
  const QString numero = balcao::Txt(os, QStringLiteral("numero"));
  const QString empresa = balcao::Txt(os, QStringLiteral("empresa"));
  const QVariant recno = valorCaptura(os, QStringLiteral("recno"));
  if (itensPendentes(S)) {
    balcao::Mensagem(S,
        QStringLiteral(", não é possivel capturar este ") + palavra +
            QStringLiteral(" pois existem Itens Pendentes na Tela. Conclua primeiro a venda ou exclua os itens "
                           "pendentes e então volte a capturar o Orçamento."),
        QStringLiteral("Operação Incorreta !!!"));
    return CapturaBalcao::Recusada;
  }
  // The counter emptied of a quotation captured before: that one goes back first.
  if (!DevolveOrcamentoCapturado(Db, true)) return CapturaBalcao::Recusada;
  const LinhaCaptura antes = leCabecalho(S);
  gravaCabecalhoCaptura(S, {{QStringLiteral("desconto"), valorCaptura(os, QStringLiteral("descontototal"))},
                         {QStringLiteral("observacoes"), balcao::Txt(os, QStringLiteral("observacao"))}});
  QList<QVariant> copiados;
  QStringList lidas;
  const QString sqlItens = QStringLiteral("select * from osdet where Numero=:n and Empresa=:e order by recno");
  TZQuery itens(balcao::Rede(S));
  balcao::Abre(itens, balcao::Rede(S), sqlItens, {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}});
  Db.AbreItens(Contexto.OrdemItens);
  TVendaEmCurso::OrcamentoTomado tomado;
  // The quotation's lines the counter takes (a remark too): a line refused stays.
  QSet<qint64> levadas;
  // A line left out, and a line the sale takes (a remark of kind "R" it does not).
  bool algumRecusado = false, algumEntrou = false;
  // The value of the lines the sale takes: the quotation's discount goes with
  // them only up to it.
  Currency levado = 0;
  try {
    for (itens.First(); !itens.Eof(); itens.Next()) {
      lidas << linhaLida(itens);
      const auto t = [&](const char* c) { return balcao::Txt(itens, QString::fromLatin1(c)); };
      const auto n = [&](const char* c) { return balcao::Num(itens, QString::fromLatin1(c)); };
      QString tipoProduto = QStringLiteral("P");
      const double qtde = n("qtde"), preco = n("precovenda"), vld = n("vldesconto"), vla = n("vlacrescimo");
      const QString codigo = t("codigo"), empresaItem = t("empresa");
      if (Config.EstoqueNegativoOrcamento) {
        TZQuery p(balcao::Rede(S));
        balcao::Abre(p, balcao::Rede(S),
                     QStringLiteral("select recno,tipoproduto from estoque where codigo=:c and empresa=:e limit 1"),
                     {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), empresaItem}});
        if (!p.IsEmpty()) {
          tipoProduto = balcao::Txt(p, QStringLiteral("tipoproduto")).left(1);
          if (!Config.CaixaVendaSemSerial &&
              balcao::Existe(balcao::Rede(S),
                             QStringLiteral("select recno from serie where codigo=:c and empresa=:e limit 1"),
                             {{QStringLiteral("c"), codigo}, {QStringLiteral("e"), S.Empresa}})) {
            balcao::Mensagem(S,
                QStringLiteral(", Este produto só pode ser lançado pelo código de Serial, não será lançado "
                               "automáticamente, faça o lançamento pelo Número de Série pela tela do caixa !!!"));
            algumRecusado = true;
            continue;
          }
        }
      } else {
        const QString baixa = t("empresabaixa").trimmed();
        if (semSaldoBalcao(S, codigo, baixa.isEmpty() ? empresaItem : baixa,
                           qtde * unidadesDaLinha(n("qtderelacionada")), t("descricao"), t("numero"),
                           QStringLiteral("Captura ") + palavra, &tipoProduto)) {
          algumRecusado = true;
          continue;
        }
      }
      const bool metro = n("metroquadrado") > 0;
      // Sold by the square metre at its unit price, as the line is posted.
      const Currency totalLinha =
          TotalItemOrcamento(S.Config, preco, n("precounitario"), n("metroquadrado"), qtde, vld, vla);
      QList<QPair<QString, QVariant>> c{
          {QStringLiteral("codigo"), codigo},
          {QStringLiteral("codigofornecedor"), t("codigofornecedor")},
          {QStringLiteral("descricao"), t("descricao")},
          {QStringLiteral("detalhada"), t("detalhada")},
          {QStringLiteral("unidade"), t("unidade")},
          // At the cent as money is rounded: cut, 0,29 would become 0,28 and the
          // line total, worked out again from it, a cent above the quotation's;
          // the total from the discount and surcharge as stored.
          {QStringLiteral("TOTAL"), double(totalLinha)},
          {QStringLiteral("ICMS"), n("icms")},
          {QStringLiteral("VLDESCONTO"), double(ValorItemOrcamento(vld))},
          {QStringLiteral("VLACRESCIMO"), double(ValorItemOrcamento(vla))},
          {QStringLiteral("classificacaofiscal"), t("classificacaofiscal")},
          {QStringLiteral("PRECOVENDA"), metro ? n("precounitario") : preco},
          {QStringLiteral("PRECOUNITARIO"), metro ? preco : n("precounitario")},
          {QStringLiteral("ALTURA"), n("altura")},
          {QStringLiteral("LARGURA"), n("largura")},
          {QStringLiteral("MetroQuadrado"), n("metroquadrado")},
          {QStringLiteral("QTDE"), qtde},
          {QStringLiteral("QtdeRelacionada"), n("qtderelacionada")},
          {QStringLiteral("lote"), t("lote")},
          {QStringLiteral("sittrib"), t("sittrib")},
          {QStringLiteral("tipo"), QStringLiteral("B")},
          {QStringLiteral("DESCONTO"), n("desconto")},
          {QStringLiteral("ACRESCIMO"), n("acrescimo")},
          {QStringLiteral("COMISSAO"), n("comissao")},
          {QStringLiteral("reducaobase"), n("reducaobase")},
          {QStringLiteral("VLCOMISSAO"), n("vlcomissao")},
          {QStringLiteral("vendedor"), t("vendedor")},
          {QStringLiteral("numero"), t("numero")},
          {QStringLiteral("tipoproduto"), tipoProduto},
          {QStringLiteral("empresabaixa"), t("empresabaixa")},
      };
      if (t("tipo").trimmed() == u"R") {
        c.append({QStringLiteral("imprimiu"), QStringLiteral("E")});
      } else {
        algumEntrou = true;
        levado += totalLinha;
      }
      // The quotation taken whole: its line's grid rows go with the item. A
      // quotation kept keeps its own.
      if (!Config.ConvOrcSemApagar) {
        c.append({QStringLiteral("tabelaorigem"), gradelinha::Osdet()});
        c.append({QStringLiteral("linhaorigem"), valorCaptura(itens, QStringLiteral("recno"))});
      }
      copiados << acrescenta(Db, codigo, empresaItem, c);
      levadas.insert(balcao::Txt(itens, QStringLiteral("recno")).toLongLong());
    }
    if (algumRecusado && !algumEntrou) {
      desfaz(S, copiados, antes);
      Db.AbreItens(Contexto.OrdemItens);
      avisaNadaLancado(S, Orcamento ? QStringLiteral("do Orçamento") : QStringLiteral("do Documento"), numero);
      return CapturaBalcao::Recusada;
    }
    if (const Reivindicacao r =
            Config.ConvOrcSemApagar ? Reivindicacao::Tomado
                                    : reivindica(S, QStringLiteral("os"), recno, QStringLiteral("osdet"), numero,
                                                 empresa, sqlItens, linhaLida(os), lidas, &tomado,
                                                 algumRecusado ? &levadas : nullptr);
        r != Reivindicacao::Tomado) {
      desfaz(S, copiados, antes);
      Db.AbreItens(Contexto.OrdemItens);
      avisaSumiu(S, numero, r);
      return CapturaBalcao::Sumiu;
    }
  } catch (...) {
    desfaz(S, copiados, antes);
    Db.AbreItens(Contexto.OrdemItens);
    throw;
  }
  // Taken in part: the discount the lines left could not give up stays on the
  // header in the queue, the counter takes the rest. Kept whole in the queue,
  // the counter takes no more of it than the lines it took are worth.
  const Currency descontoOs(balcao::Num(os, QStringLiteral("descontototal")));
  const Currency fica = !Config.ConvOrcSemApagar ? tomado.DescontoFicou
                        : algumRecusado          ? DescontoQueFica(descontoOs, levado)
                                                 : Currency();
  if (fica != Currency()) gravaCabecalhoCaptura(S, {{QStringLiteral("desconto"), double(descontoOs - fica)}});
  Db.AbreItens(Contexto.OrdemItens);
  Venda.NumeroCapturado = numero;
  // Taken out of the queue: held to be put back if it is neither saved nor sent.
  if (!Config.ConvOrcSemApagar) Venda.OrcamentoCapturado = tomado;
  Venda.DataCapturada = balcao::Txt(os, QStringLiteral("data")).left(10);
  Venda.Cliente = balcao::Txt(os, QStringLiteral("cliente"));
  Venda.Vendedor = balcao::Txt(os, QStringLiteral("vendedor"));
  GravaLog(AutorLogDaSessao(S), QStringLiteral("Captura ") + palavra, palavra + QStringLiteral(" Número = ") + numero);
  Previa.DescontoPercentual = 0;
  LePreviaCabecalho(S, Previa);
  // A quotation is no note in hand: saved again, its number comes from its
  // items; sent to the till, it takes a number of its own.
  Previa.NumeroEmMaos.clear();
  Previa.TipoPrecoTexto = balcao::Txt(os, QStringLiteral("tiposervico"));
  return CapturaBalcao::Capturada;
}

bool DevolveOrcamentoCapturado(TCaixaDb& Db, bool NovoNumeroSeOcupado) {
  return DevolveOrcamentoCapturado(Db.Sessao(), Db.Venda, NovoNumeroSeOcupado);
}

bool DevolveOrcamentoCapturado(const SessaoCaixa& S, TVendaEmCurso& Venda, bool NovoNumeroSeOcupado) {
  if (!Venda.OrcamentoCapturado) return true;
  const TVendaEmCurso::OrcamentoTomado& o = *Venda.OrcamentoCapturado;
  const auto chave = [](const QMap<QString, QVariant>& Linha, const QString& Nome) {
    for (auto it = Linha.cbegin(); it != Linha.cend(); ++it)
      if (it.key().compare(Nome, Qt::CaseInsensitive) == 0) return it.key();
    return Nome;
  };
  const auto valor = [&](const QString& Nome) { return o.Cabecalho.value(chave(o.Cabecalho, Nome)); };
  const auto coluna = [&](const QString& Nome) { return valor(Nome).toString(); };
  // The rows as taken, under another number.
  const auto numeradas = [&](QMap<QString, QVariant> Linha, const QString& Numero) {
    Linha.insert(chave(Linha, QStringLiteral("numero")), Numero);
    return Linha;
  };
  const QString numero = coluna(QStringLiteral("numero")), empresa = coluna(QStringLiteral("empresa"));
  // Taken in part: the header that stayed in the queue with the lines the till
  // refused, found as the capture left it, takes the lines back with its own
  // total, discount and commission. Gone or changed meanwhile, the lines taken
  // go back as a quotation of their own: the discount that went with them, their
  // total less that discount (a quotation's total is what it sells for) and its
  // commission, under a new row.
  QMap<QString, QVariant> cabecalho = o.Cabecalho;
  const double desconto = valor(QStringLiteral("descontototal")).toDouble();
  // What the capture took of it: the rest never left the header.
  const double levou = double(Currency(desconto) - o.DescontoFicou);
  if (o.Deixado) {
    Currency soma = 0;
    for (const auto& item : o.Itens) soma += Currency(item.value(chave(item, QStringLiteral("total"))).toDouble());
    soma = soma - Currency(levou);
    cabecalho.remove(chave(cabecalho, QStringLiteral("recno")));
    cabecalho.insert(chave(cabecalho, QStringLiteral("total")), double(soma));
    cabecalho.insert(chave(cabecalho, QStringLiteral("descontototal")), levou);
    const double comissao = cabecalho.value(chave(cabecalho, QStringLiteral("comissao"))).toDouble();
    if (comissao != 0)
      cabecalho.insert(chave(cabecalho, QStringLiteral("vlcomissao")), double(DinheiroVezes(soma, comissao / 100)));
  }
  bool ocupado = false;
  QString falha, destino;
  try {
    ExecutaLancamento(
        [&] {
          ocupado = false;
          destino = numero;
          if (o.Deixado) {
            TZQuery ficou(balcao::Rede(S));
            AbreConsultaParametros(&ficou, balcao::Rede(S),
                                   QStringLiteral("select total,descontototal from os where recno=:r and numero=:n "
                                                  "and empresa=:e and tipo='3' for update"),
                                   {{QStringLiteral("r"), o.Cabecalho.value(chave(o.Cabecalho, QStringLiteral("recno")))},
                                    {QStringLiteral("n"), numero},
                                    {QStringLiteral("e"), empresa}});
            if (!ficou.IsEmpty() && Currency(ficou.Fields(0)->AsFloat()) == *o.Deixado &&
                Currency(ficou.Fields(1)->AsFloat()) == o.DescontoFicou) {
              for (const auto& item : o.Itens) insereLinha(S, QStringLiteral("osdet"), item);
              ExecutaSqlLancamento(
                  QStringLiteral("update os set total=:t,descontototal=:d,vlcomissao=:vc where recno=:r"),
                  {{QStringLiteral("t"), o.Cabecalho.value(chave(o.Cabecalho, QStringLiteral("total")))},
                   {QStringLiteral("d"), o.Cabecalho.value(chave(o.Cabecalho, QStringLiteral("descontototal")))},
                   {QStringLiteral("vc"), o.Cabecalho.value(chave(o.Cabecalho, QStringLiteral("vlcomissao")))},
                   {QStringLiteral("r"), o.Cabecalho.value(chave(o.Cabecalho, QStringLiteral("recno")))}},
                  balcao::Rede(S));
              return;
            }
          }
          // Another workstation may have written a quotation under this number
          // meanwhile: the number is looked at under lock and its rows are kept.
          const ParametrosSql v{{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}};
          TZQuery z(balcao::Rede(S));
          AbreConsultaParametros(&z, balcao::Rede(S),
                                 QStringLiteral("select recno from os where numero=:n and empresa=:e for update"), v);
          TZQuery d(balcao::Rede(S));
          AbreConsultaParametros(&d, balcao::Rede(S),
                                 QStringLiteral("select recno from osdet where numero=:n and empresa=:e for update"), v);
          const QVariant recnoTomado = valor(QStringLiteral("recno"));
          if (o.CabecalhoFicou && z.RecordCount() == 1 &&
              z.Fields(0)->AsString() == recnoTomado.toString()) {
            // Taken in part: its header stayed in the queue with the lines
            // refused here. The lines taken go back into it, with its discount;
            // its total and commission as they stood when it still holds the
            // very lines it kept, else its total is the lines it holds now, and
            // its discount what it gives them now besides this one's (another
            // counter that took some of them in part may have put its own back
            // first).
            QList<qint64> agora;
            for (d.First(); !d.Eof(); d.Next()) agora << d.Fields(0)->AsString().toLongLong();
            QList<qint64> mantidas = o.Mantidas;
            std::sort(agora.begin(), agora.end());
            std::sort(mantidas.begin(), mantidas.end());
            for (const auto& item : o.Itens) insereLinha(S, QStringLiteral("osdet"), item);
            TZQuery dado(balcao::Rede(S));
            AbreConsultaParametros(&dado, balcao::Rede(S),
                                   QStringLiteral("select coalesce(descontototal,0) from os where recno=:r for update"),
                                   {{QStringLiteral("r"), recnoTomado}});
            const double descontoAgora = dado.Fields(0)->AsFloat();
            restauraTotalOrcamento(
                S, recnoTomado, numero, empresa,
                agora == mantidas ? desconto : double(Currency(levou) + Currency(descontoAgora)),
                agora == mantidas ? std::optional(qMakePair(valor(QStringLiteral("total")),
                                                            valor(QStringLiteral("vlcomissao"))))
                                  : std::nullopt);
            return;
          }
          if (!z.IsEmpty() || !d.IsEmpty()) {
            ocupado = true;
            // With nothing left on the counter to save it from, it goes back
            // under a number of its own rather than being lost.
            if (!NovoNumeroSeOcupado) return;
            QString erro;
            destino = ProximoNumero(SorteioDaSessao(S), empresa, QStringLiteral("OR"), QStringLiteral("os"), &erro);
            // None to be had: the posting is undone and the reason told once
            // it is, the items kept on the counter.
            if (destino.isEmpty()) {
              ocupado = false;
              throw EDatabaseError(QStringLiteral("sem número de orçamento: ") + erro);
            }
          }
          insereLinha(S, QStringLiteral("os"), numeradas(cabecalho, destino));
          for (const auto& item : o.Itens) {
            insereLinha(S, QStringLiteral("osdet"), numeradas(item, destino));
            // Its size/colour grid rows go with it under the new number: those
            // of the old one are another workstation's quotation's now.
            if (destino == numero) continue;
            ParametrosSql g{{QStringLiteral("d"), destino}, {QStringLiteral("n"), numero}, {QStringLiteral("e"), empresa}};
            const QString linha = gradelinha::Condicao(gradelinha::Osdet(),
                                                       item.value(chave(item, QStringLiteral("recno"))).toString(),
                                                       QString(), g);
            ExecutaSqlLancamento(QStringLiteral("update grademovimento set numero=:d where numero=:n and empresa=:e "
                                                "and ") +
                                     linha,
                                 g, balcao::Rede(S));
          }
          // Taken in part and its header gone since (the lines it kept captured
          // elsewhere): it holds the lines taken here, with the discount the
          // capture took with them.
          if (o.CabecalhoFicou) restauraTotalOrcamento(S, recnoTomado, destino, empresa, levou, std::nullopt);
        },
        balcao::Rede(S));
  } catch (const EAbort&) {
    throw;
  } catch (const EDatabaseError& e) {
    falha = e.Message();
  }
  if (falha.isEmpty() && ocupado && !destino.isEmpty() && destino != numero) {
    Venda.OrcamentoCapturado.reset();
    balcao::Mensagem(S,
                     QStringLiteral(", o Orçamento [") + numero +
                         QStringLiteral("] não foi gravado de novo e voltou para a fila de Orçamento com o número [") +
                         destino + QStringLiteral("]: outra estação gravou um orçamento com o número [") + numero +
                         QStringLiteral("] !!!"),
                     QStringLiteral("Atenção"));
    return true;
  }
  if (ocupado || !falha.isEmpty()) {
    // Still held: the items stay on the counter, to be saved as a quotation.
    balcao::Mensagem(S,
                     QStringLiteral(", o Orçamento [") + numero +
                         (ocupado ? QStringLiteral("] não voltou para a fila de Orçamento: outra estação gravou um "
                                                   "orçamento com este número")
                                  : QStringLiteral("] não voltou para a fila de Orçamento (") + falha + u')') +
                         (NovoNumeroSeOcupado
                              ? QStringLiteral("; ele continua guardado nesta estação, tente de novo !!!")
                              : QStringLiteral(". Grave-o de novo em Gerar Orçamento para não perdê-lo !!!")),
                     QStringLiteral("Atenção"));
    return false;
  }
  Venda.OrcamentoCapturado.reset();
  balcao::Mensagem(S, QStringLiteral(", o Orçamento [") + numero +
                          QStringLiteral("] não foi gravado de novo e voltou para a fila de Orçamento !!!"),
                   QStringLiteral("Atenção"));
  return true;
}
