#include "pos/UntFuncoesPoynt.h"

#include <QRegularExpression>
#include <QVariant>
#include <memory>
#include <stdexcept>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/KvTimer.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/GradeMovimentoLinha.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

// Binds each value to its ":name" in the statement.
void ligaPoynt(TZQuery& q, Valores v) {
  for (const auto& [nome, valor] : v) {
    TParam* p = q.ParamByName(QString::fromLatin1(nome));
    switch (valor.typeId()) {
      case QMetaType::Int:
      case QMetaType::LongLong:
        p->SetAsLargeInt(valor.toLongLong());
        break;
      case QMetaType::Double:
        p->SetAsFloat(valor.toDouble());
        break;
      default:
        if (valor.isNull()) p->Clear();
        else p->SetAsString(valor.toString());
    }
  }
}

// A statement on the shared database with its values bound; the rows it changed.
qint64 executa(TZConnection* Rede, const QString& Sql, Valores v = {}) {
  TZQuery q(Rede);
  q.SQL.Add(Sql);
  ligaPoynt(q, v);
  q.ExecSQL();
  return q.RowsAffected();
}

// The rows of a select on the shared database with its values bound.
std::unique_ptr<TZQuery> consulta(TZConnection* Rede, const QString& Sql, Valores v = {}) {
  auto q = std::make_unique<TZQuery>(Rede);
  q->SQL.Add(Sql);
  ligaPoynt(*q, v);
  q->Open();
  return q;
}

QString txtPoynt(TZQuery& q, const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsString(); }
double numPoynt(TZQuery& q, const char* c) { return q.FieldByName(QString::fromLatin1(c))->AsFloat(); }

// An import that cannot go on: the posting is undone.
[[noreturn]] void falha(const QString& Texto) { throw std::runtime_error(Texto.toStdString()); }
// A terminal sale the shop's registers refuse (a company or product it names is
// not registered, an item the movement refuses): trying it again would meet the
// same refusal, so it is set aside.
struct RecusaPoynt : std::runtime_error {
  using std::runtime_error::runtime_error;
};
[[noreturn]] void recusaPoynt(const QString& Texto) { throw RecusaPoynt(Texto.toStdString()); }

QString textoPoynt(const std::exception& e) {
  if (const auto* d = dynamic_cast<const EDatabaseError*>(&e)) return d->Message();
  return QString::fromUtf8(e.what());
}

// A terminal sale counts as pending while its capture is empty (null, or the
// zero date a terminal may write for "none").
const char* const kPendente = "(pyvenda.captura is null or pyvenda.captura<'1000-01-01')";

// The product row of a terminal item; its lack ends the import.
struct Produto {
  QString Codigo, CodigoFornecedor, Descricao, Unidade, Detalhada, EmpresaBaixa, TipoProduto;
};
Produto produtoPoynt(const SessaoCaixa& S, const QString& Codigo, const QString& Empresa) {
  auto q = consulta(S.Rede,
                    QStringLiteral("select recno,codigo,codigofornecedor,descricao,unidade,detalhada,EmpresaBaixa,"
                                   "tipoproduto from estoque where codigo=:c and empresa=:e limit 0,1"),
                    {{"c", Codigo}, {"e", Empresa}});
  if (q->IsEmpty())
    recusaPoynt(QStringLiteral("produto [") + Codigo + QStringLiteral("] não existe na empresa [") + Empresa + u']');
  return {txtPoynt(*q, "codigo"),     txtPoynt(*q, "codigofornecedor"), txtPoynt(*q, "descricao"),
          txtPoynt(*q, "unidade"),    txtPoynt(*q, "detalhada"),        txtPoynt(*q, "empresabaixa"),
          txtPoynt(*q, "tipoproduto")};
}

// One terminal item into the document Numero through the movement-item routine,
// its stock moved; the new item's recno (a refused item ends the import).
QString incluiItemPoynt(const SessaoCaixa& S, TZQuery& Item, const QString& Numero, const QString& Empresa,
                        const QString& Tipo, const QString& Vendedor) {
  const Produto p = produtoPoynt(S, txtPoynt(Item, "codigo"), Empresa);
  DadosItemMovimento d;
  d.Tabela = QStringLiteral("VendaDet");
  d.MovimentaEstoque = QStringLiteral("S");
  d.Empresa = Empresa;
  d.Numero = Numero;
  d.Maquina = S.Maquina;
  d.Codigo = p.Codigo;
  d.Tipo = Tipo;
  d.Descricao = p.Descricao;
  d.CodigoFornecedor = p.CodigoFornecedor;
  d.Detalhada = p.Detalhada;
  d.Unidade = p.Unidade;
  d.Converte = p.TipoProduto;
  d.EmpresaBaixa = p.EmpresaBaixa;
  d.PrecoVenda = numPoynt(Item, "precovenda");
  d.Total = numPoynt(Item, "total");
  d.Qtde = numPoynt(Item, "qtde");
  d.Desconto = numPoynt(Item, "desconto");
  d.VlDesconto = numPoynt(Item, "vldesconto");
  d.Vendedor = Vendedor;
  // The terminal charged the customer this price: the sale's total must be
  // what its payments received, whatever the product costs at this hour.
  d.PrecoCobrado = true;
  QString recno;
  IncluiItemMovimento(d, recno);
  if (recno.isEmpty())
    recusaPoynt(QStringLiteral("ítem [") + p.Codigo + QStringLiteral("] recusado no documento [") + Numero + u']');
  return recno;
}

// The sum of the document's items (returns of kind "R" left out).
Currency somaItens(const SessaoCaixa& S, const QString& Numero, const QString& Empresa) {
  auto q = consulta(S.Rede,
                    QStringLiteral("select sum(total) as soma from vendadet where tipo<>'R' and Numero=:n and "
                                   "(empresa=:e or empresa is null)"),
                    {{"n", Numero}, {"e", Empresa}});
  return numPoynt(*q, "soma");
}

// One receivable (or received, for cash) row of the terminal sale.
void gravaRecebimento(const SessaoCaixa& S, const QString& Documento, const QString& Empresa, const QString& Cliente,
                      bool Recebido, const QString& Historico, const QString& Forma, Currency Valor) {
  executa(S.Rede,
          QStringLiteral("insert into recpag (Documento,Empresa,DataDocumento,Cliente,Tipo,CustoPrincipal,"
                         "CustoSecundario,Historico,FormaPagamento,Datavencimento,DataPagamento,NumeroDocumento,"
                         "TipoLancamento,Conciliado,ClienteConta,ValorPrevisto,Operador,DataHoraAtualizado,"
                         "ValorOriginal,ValorReal) VALUES (:doc,:emp,now(),:cli,:tipo,null,null,:hist,:forma,now(),") +
              (Recebido ? QStringLiteral("now()") : QStringLiteral("null")) +
              QStringLiteral(",'','NORMAL',:conc,'CAIXA',:valor,:op,now(),:valor,") +
              (Recebido ? QStringLiteral(":valor") : QStringLiteral("null")) + u')',
          {{"doc", Documento},
           {"emp", Empresa},
           {"cli", Cliente.trimmed()},
           {"tipo", Recebido ? QStringLiteral("4") : QStringLiteral("2")},
           {"hist", Historico},
           {"forma", Forma},
           {"conc", Recebido ? QStringLiteral("SIM") : QStringLiteral("NÃO")},
           {"valor", double(Valor)},
           {"op", S.Maquina}});
}

// The terminal sale Venda (the selected pyvenda row), already claimed, imported.
void importa(const SessaoCaixa& S, TZQuery& Venda) {
  const int recno = Venda.FieldByName(QStringLiteral("recno"))->AsInteger();
  const Currency troca = numPoynt(
      *consulta(S.Rede, QStringLiteral("select sum(total) as soma from pydetalhe where id_pydetalhe=:r and tipo='D'"),
                {{"r", recno}}),
      "soma");
  // The exchange's form made once however many workstations import at once.
  if (troca > 0) GaranteFormaTroca(S.Rede, false);
  const QString cliente = txtPoynt(*consulta(S.Rede, QStringLiteral("select fantasia from cliente where id_cliente=:i"),
                                             {{"i", Venda.FieldByName(QStringLiteral("idcliente"))->AsInteger()}}),
                                   "fantasia");
  auto vendedor = consulta(S.Rede, QStringLiteral("select apelido,nome from vendedor where id_vendedor=:i"),
                           {{"i", Venda.FieldByName(QStringLiteral("idvendedor"))->AsInteger()}});
  auto empresa = consulta(S.Rede, QStringLiteral("select descricao,serienotafiscal from empresa where id_empresa=:i"),
                          {{"i", Venda.FieldByName(QStringLiteral("idempresa"))->AsInteger()}});
  const QString codEmpresa = txtPoynt(*empresa, "descricao"), nomeVendedor = txtPoynt(*vendedor, "nome");
  if (codEmpresa.isEmpty()) recusaPoynt(QStringLiteral("empresa do terminal não encontrada"));
  QString erro;
  const QString numero =
      ProximoNumero(SorteioDaSessao(S), codEmpresa, QStringLiteral("VN"), QStringLiteral("Venda"), &erro);
  if (numero.isEmpty()) falha(QStringLiteral("sem número de venda: ") + erro);
  executa(S.Rede, QStringLiteral("update pyvenda set numeroservidor=:n where recno=:r"), {{"n", numero}, {"r", recno}});
  executa(S.Rede,
          QStringLiteral("insert into venda (Numero,id_cliente,emissao,natureza,serie,Empresa,maquina,Cliente,Data,"
                         "Tipo,Operador,Total,comissao,vlcomissao,observacao,modelo,Vendedor) VALUES (:n,:idc,now(),"
                         ":nat,:serie,:emp,:maq,:cli,curdate(),'1',:op,:total,null,null,:obs,'65',:vend)"),
          {{"n", numero},
           {"idc", Venda.FieldByName(QStringLiteral("idcliente"))->AsInteger()},
           {"nat", S.Config.CaixaCfopNfcecab},
           {"serie", txtPoynt(*empresa, "serienotafiscal")},
           {"emp", codEmpresa},
           {"maq", S.Maquina},
           {"cli", cliente},
           {"op", txtPoynt(*vendedor, "apelido").trimmed()},
           {"total", numPoynt(Venda, "total")},
           {"obs", RetiraCaracteresSql(txtPoynt(Venda, "observacao"))},
           {"vend", nomeVendedor}});
  auto itens =
      consulta(S.Rede, QStringLiteral("select * from pydetalhe where id_pydetalhe=:r and tipo<>'D' order by recno"),
               {{"r", recno}});
  for (itens->First(); !itens->Eof(); itens->Next())
    incluiItemPoynt(S, *itens, numero, codEmpresa, QStringLiteral("1"), nomeVendedor);
  executa(S.Rede, QStringLiteral("update venda set total=:t where empresa=:e and numero=:n"),
          {{"t", double(somaItens(S, numero, codEmpresa))}, {"e", codEmpresa}, {"n", numero}});
  auto pagamentos = consulta(
      S.Rede, QStringLiteral("select * from pyrecpag where id_pyrecpag=:r and valor>0 order by recno"), {{"r", recno}});
  int documento = 1;
  const auto proximo = [&]() -> QString { return numero + QStringLiteral("-F") + QString::number(documento++).rightJustified(2, u'0'); };
  for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
    // A form the shop does not have refuses the sale as a product does: the
    // payment would be stored under no form, cash among the receivables.
    const int idForma = pagamentos->FieldByName(QStringLiteral("id_formapag"))->AsInteger();
    auto formaLida = consulta(S.Rede, QStringLiteral("select descricao from formapag where recno=:f"), {{"f", idForma}});
    if (formaLida->IsEmpty())
      recusaPoynt(QStringLiteral("forma de pagamento [") + QString::number(idForma) + QStringLiteral("] não existe"));
    const QString forma = txtPoynt(*formaLida, "descricao");
    const bool dinheiro = forma.toUpper() == u"DINHEIRO";
    for (const Currency parcela :
         ParcelasPoynt(numPoynt(*pagamentos, "valor"), pagamentos->FieldByName(QStringLiteral("parcela"))->AsInteger()))
      gravaRecebimento(S, proximo(), codEmpresa, cliente, dinheiro, QStringLiteral("historico pagamento"), forma,
                       parcela);
  }
  if (troca > 0) {
    gravaRecebimento(S, proximo(), codEmpresa, cliente, true, QStringLiteral("Troca de mercadoria"),
                     QStringLiteral("TROCA"), troca);
    LancaTrocaPoynt(S, numero, codEmpresa, nomeVendedor, cliente, QStringLiteral("recno"), recno);
  }
}

}  // namespace

QList<Currency> ParcelasPoynt(Currency Valor, int Parcelas) {
  const int n = Parcelas > 0 ? Parcelas : 1;
  // In cents, a single instalment as the others (a terminal may store a payment
  // with fractions of a cent): each instalment rounded; the last takes the
  // difference either way, so the instalments always add up to the payment.
  const qint64 centavos = (Valor.bruto() + (Valor.bruto() >= 0 ? 50 : -50)) / 100;
  if (n < 2) return {Currency::deBruto(centavos * 100)};
  const qint64 parcela = (2 * centavos + (centavos >= 0 ? n : -n)) / (2 * n);
  QList<Currency> l;
  for (int i = 0; i < n; ++i) l << Currency::deBruto(parcela * 100);
  l.last() = Currency::deBruto((parcela + centavos - parcela * n) * 100);
  return l;
}

void LancaTrocaPoynt(const SessaoCaixa& S, const QString& NumeroVenda, const QString& Empresa, const QString& Vendedor,
                     const QString& Cliente, const QString& Ordem, int RecnoPyvenda) {
  static const QRegularExpression coluna(QStringLiteral("^[A-Za-z_]+$"));
  const QString ordem = coluna.match(Ordem).hasMatch() ? Ordem : QStringLiteral("recno");
  ExecutaLancamento(
      [&] {
        // Numbered in the company the return is stored in, as the sale is: with
        // numbering per company the workstation's own counter would give a
        // number that company may already hold.
        QString erro;
        const QString troca =
            ProximoNumero(SorteioDaSessao(S), Empresa, QStringLiteral("DV"), QStringLiteral("venda"), &erro);
        if (troca.isEmpty()) falha(QStringLiteral("sem número de devolução: ") + erro);
        const bool grade = !consulta(S.Rede, QStringLiteral("select recno from grade limit 0,1"))->IsEmpty();
        auto itens = consulta(
            S.Rede, QStringLiteral("select * from pydetalhe where id_pydetalhe=:r and tipo='D' order by ") + ordem,
            {{"r", RecnoPyvenda}});
        for (itens->First(); !itens->Eof(); itens->Next()) {
          // The returned goods go back to stock through the item's own movement
          // (a return is an entry); the serial of a terminal item is not known.
          const QString novo = incluiItemPoynt(S, *itens, troca, Empresa, QStringLiteral("7"), Vendedor);
          // The grid rows of the terminal's item given back, named by that item:
          // never a till's work row or a stored line that bears the same number.
          if (grade)
            executa(S.Rede,
                    QStringLiteral("update grademovimento set tabela='vendadet',id_vendadet=:novo,numero=:dv where "
                                   "tabela=:terminal and id_vendadet=:antigo and tipo='7'"),
                    {{"novo", novo},
                     {"dv", troca},
                     {"terminal", gradelinha::Terminal()},
                     {"antigo", txtPoynt(*itens, "recno")}});
        }
        const Currency credito = somaItens(S, troca, Empresa);
        executa(
            S.Rede,
            QStringLiteral("insert into venda (Numero,maquina,Empresa,Cliente,Data,Tipo,Operador,Total,placa,Vendedor) "
                           "VALUES (:dv,:maq,:emp,:cli,curdate(),'7',:op,:total,:venda,:vend)"),
            {{"dv", troca},
             {"maq", S.Maquina},
             {"emp", Empresa},
             {"cli", Cliente},
             {"op", S.Apelido().trimmed()},
             {"total", double(credito)},
             {"venda", NumeroVenda},
             {"vend", Vendedor}});
        executa(S.Rede,
                QStringLiteral(
                    "insert into caixa (NumeroCaixa,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
                    "DataHoraEmissao,FormaPagamento) VALUES (:maq,curdate(),:emp,'Veltrane',:dv,:total,:op,now(),"
                    "'( # ) Troca de Mercadoria')"),
                {{"maq", S.Maquina},
                 {"emp", Empresa},
                 {"dv", troca},
                 {"total", double(credito)},
                 {"op", S.Apelido().trimmed()}});
        executa(S.Rede, QStringLiteral("update venda set placa=:dv where Empresa=:emp and Numero=:n"),
                {{"dv", troca}, {"emp", Empresa}, {"n", NumeroVenda}});
      },
      S.Rede);
}

ResultadoCapturaPoynt CapturaVendasPoynt(const SessaoCaixa& S) {
  ResultadoCapturaPoynt r = ResultadoCapturaPoynt::Nenhuma;
  int recno = 0;
  try {
    ExecutaLancamento(
        [&] {
          r = ResultadoCapturaPoynt::Nenhuma;
          auto venda = consulta(
              S.Rede, QStringLiteral(
                          "select distinct pyvenda.recno,pyvenda.identificador,pyvenda.nummov,pyvenda.tipo,"
                          "pyvenda.data_emissao,pyvenda.idcliente,pyvenda.idvendedor,pyvenda.idoperador,"
                          "pyvenda.idempresa,pyvenda.numeroservidor,pyvenda.total,pyvenda.captura,pyvenda.observacao "
                          "from pyvenda inner join pydetalhe on pydetalhe.id_pydetalhe=pyvenda.recno and "
                          "pydetalhe.tipo<>'D' inner join pyrecpag on pyrecpag.id_pyrecpag=pyvenda.recno where ") +
                          QString::fromLatin1(kPendente) + QStringLiteral(" order by pyvenda.recno limit 1"));
          if (venda->IsEmpty()) return;
          recno = venda->FieldByName(QStringLiteral("recno"))->AsInteger();
          // The claim: of the workstations that selected it, the one whose update
          // changes the row imports it; the others wait on the row until that
          // posting ends and find it taken (or free again, when it failed).
          if (executa(S.Rede,
                      QStringLiteral("update pyvenda set captura=now() where recno=:r and ") +
                          QString::fromLatin1(kPendente),
                      {{"r", recno}}) != 1) {
            r = ResultadoCapturaPoynt::OutraEstacao;
            return;
          }
          importa(S, *venda);
          r = ResultadoCapturaPoynt::Importada;
        },
        S.Rede);
  } catch (const RecusaPoynt& e) {
    // Nothing of it was written; its capture is stamped with no sale number, so
    // it is no longer pending and the next ones are imported. Told once.
    executa(S.Rede,
            QStringLiteral("update pyvenda set captura=now() where recno=:r and ") + QString::fromLatin1(kPendente),
            {{"r", recno}});
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Captura Poynt"),
             QStringLiteral("Venda do terminal [") + QString::number(recno) +
                 QStringLiteral("] recusada e posta de lado, não será importada: ") + textoPoynt(e));
    return ResultadoCapturaPoynt::Recusada;
  } catch (const std::exception& e) {
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Captura Poynt"),
             QStringLiteral("Venda do terminal [") + QString::number(recno) + QStringLiteral("] não importada: ") +
                 textoPoynt(e));
    return ResultadoCapturaPoynt::Falhou;
  }
  return r;
}

ResultadoSolicitacaoNFCe ProcessaSolicitacaoNFCe(const SessaoCaixa& S) {
  int recno = 0;
  QString venda, empresa;
  bool tomada = false;
  ExecutaLancamento(
      [&] {
        auto q = consulta(
            S.Rede, QStringLiteral("select recno,cod_venda,empresa,retorno,st from nfenfc where st='1' and empresa "
                                   "is not null and empresa<>'' and cod_venda<>'' and cod_venda is not null order by "
                                   "recno limit 1"));
        if (q->IsEmpty()) return;
        recno = q->FieldByName(QStringLiteral("recno"))->AsInteger();
        venda = txtPoynt(*q, "cod_venda");
        empresa = txtPoynt(*q, "empresa");
        // Served once, by one workstation.
        tomada = executa(S.Rede, QStringLiteral("update nfenfc set st=0 where recno=:r and st=1"), {{"r", recno}}) == 1;
      },
      S.Rede);
  if (recno == 0) return ResultadoSolicitacaoNFCe::Nenhuma;
  if (!tomada) return ResultadoSolicitacaoNFCe::OutraEstacao;
  // Issued unattended: no window at this workstation, nothing printed here.
  VendaNFCe automatica;
  automatica.Automatica = true;
  automatica.Sessao = S;
  QString retorno;
  bool emitida = false;
  try {
    GerarNFCe(empresa, venda, false, automatica);
    // The sale's own NFC-e: an NF-e recorded under the same number is another
    // note, and of its NFC-e rows the sale's note (not one left pending before).
    auto d = consulta(S.Rede,
                      QStringLiteral("select autorizacao from danfe where numero=:n and empresa=:e and "
                                     "tiponfcnfe='NFC'") +
                          OrdemNotasDoMovimentoSql() + QStringLiteral(" limit 1"),
                      {{"n", venda}, {"e", empresa}});
    retorno = txtPoynt(*d, "autorizacao").toUpper() == u"AUTORIZADO" ? QStringLiteral("Autorizado o uso da NFC-e!")
                                                                     : QStringLiteral("Pendente Autorização!");
    emitida = true;
  } catch (const std::exception& e) {
    retorno = textoPoynt(e).left(500).trimmed();
  }
  ExecutaLancamento(
      [&] {
        executa(S.Rede,
                QStringLiteral("update nfenfc set st=0,retorno=:ret") +
                    (emitida ? QStringLiteral(",captura=now()") : QString()) + QStringLiteral(" where recno=:r"),
                {{"ret", retorno}, {"r", recno}});
      },
      S.Rede);
  return ResultadoSolicitacaoNFCe::Atendida;
}

void InstalaCapturaPoynt(TKvTempo& Tempo) {
  // Each tick works in the till session the program stands in then.
  Tempo.Servicos.CapturaVendasPoynt = [] { CapturaVendasPoynt(SessaoCaixaDosGlobais(SessaoDoPrograma())); };
  Tempo.Servicos.ProcessaSolicitacaoNFCe = [] { ProcessaSolicitacaoNFCe(SessaoCaixaDosGlobais(SessaoDoPrograma())); };
}
