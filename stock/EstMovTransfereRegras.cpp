// The transfer of a movement to another company, in one posting.
#include "stock/EstMovTransfereRegras.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "app/core/SessaoCaixa.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovRegras.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace transfmov {
namespace {

using estmovdb::LeLinha;
using estmovdb::LeLinhas;
using estmovdb::LinhaLida;

QString chaveTransf(const QString& t) { return MaiusculoSemAspas(t.trimmed()); }

RecusaTransferencia recusaTransf(const QString& Texto, const QString& Foco, const QString& Titulo = QStringLiteral("Atenção"),
                                 const QString& Tipo = QStringLiteral("ERRO")) {
  RecusaTransferencia r;
  r.Texto = Texto;
  r.Titulo = Titulo;
  r.Tipo = Tipo;
  r.Foco = Foco;
  return r;
}

// The company that receives the goods.
QString empresaEntradaTransf(const PedidoTransferencia& P) {
  return TipoDeEntrada(P.Tipo) ? P.EmpresaEntrada : P.EmpresaTransfere;
}

// Trava: the row held under a share lock for the posting that names it, so a
// delete at another workstation that came first is seen, and one that comes
// later waits for the posting and then finds a document naming the row.
bool existeNomeTransf(TZConnection* c, const char* Tabela, const QString& Nome, bool Trava = false) {
  return LeLinha(c, QStringLiteral("select recno from ") + QString::fromLatin1(Tabela) +
                        QStringLiteral(" where fantasia=:f limit 0,1") +
                        (Trava ? QStringLiteral(" lock in share mode") : QString()),
                 {{QStringLiteral("f"), Nome}})
      .Achou;
}

// The nature of operation the copies' headers take: a code of the natures'
// table, as the movement screen holds a document's nature to (a typed one the
// table does not hold would be stored for the copies' notes to carry, with no
// description).
std::optional<QString> naturezaTransf(TZConnection* c, const QString& Cfop, bool Trava = false) {
  return estmovdb::NaturezaDaTabela(c, Cfop, Trava);
}

QString naturezaInexistenteTransf(const QString& Apelido) {
  return Apelido + QStringLiteral(", Natureza da Operação não existe, verifique !!!");
}

// The source's items that are copied: neither removed ones nor a sale's lines
// given back in an exchange ("X", or their detail marked "[Troca]"), which are
// none of its goods.
QList<LinhaLida> itensOrigemTransf(TZConnection* c, const LinhaLida& Cab) {
  return LeLinhas(c,
                  QStringLiteral("select recno,numero,data,total,qtde,codigo,empresa,tipo,descricao,codigofornecedor,"
                                 "unidade,qtderelacionada,precovenda,sittrib,icms,icmssubstituicao,mva,lucropresumido,"
                                 "desconto,vldesconto,acrescimo,vlacrescimo,detalhada,recnokit from vendadet where numero=:n "
                                 "and empresa=:e and coalesce(tipo,'') not in ('R','X') "
                                 "and locate('[Troca]',coalesce(detalhada,''))=0 order by recno"),
                  {{QStringLiteral("n"), Cab.Valor("numero")}, {QStringLiteral("e"), Cab.Valor("empresa")}});
}

// The source's header; Trava: locked, as the posting reads it.
LinhaLida cabecalhoOrigemTransf(TZConnection* c, const QString& Recno, bool Trava = false) {
  return LeLinha(c,
                 QStringLiteral("select recno,empresa,cliente,data,nf,tipo,vendedor,placa,total,descontototal,"
                                "acrescimototal,observacao,numero from venda where recno=:r") +
                     (Trava ? QStringLiteral(" for update") : QString()),
                 {{QStringLiteral("r"), Recno}});
}

qint64 produtoTransf(TZConnection* c, const QString& Codigo, const QString& Empresa) {
  const LinhaLida p = LeLinha(c, QStringLiteral("select recno from estoque where codigo=:c and empresa=:e limit 0,1"),
                              {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  return p.Achou ? p.Valor("recno").toLongLong() : 0;
}

// A grid cell of the source mapped to the same descriptions on another
// product: the cell's recno there, 0 when it has none; the source's
// description ids in *D1, *D2. Trava: the cell found held for the posting
// that writes a grid row on it, as the product register's deletion of a cell
// holds it, so one being deleted at another workstation is waited for and
// then not found.
qint64 gradeNoDestinoTransf(TZConnection* c, const QVariant& IdGrade, qint64 ProdutoDestino, QVariant* D1,
                            QVariant* D2, bool Trava = false) {
  const LinhaLida g = LeLinha(c, QStringLiteral("select id_estoque,id_gradedesc1,id_gradedesc2 from grade where recno=:r"),
                              {{QStringLiteral("r"), IdGrade}});
  *D1 = g.Valor("id_gradedesc1");
  *D2 = g.Valor("id_gradedesc2");
  if (!g.Achou || ProdutoDestino == 0) return 0;
  const LinhaLida d = LeLinha(c,
                              QStringLiteral("select recno from grade where id_estoque=:p and id_gradedesc1=:d1 and "
                                             "(id_gradedesc2=:d2 or id_gradedesc2 is null) limit 0,1") +
                                  (Trava ? QStringLiteral(" lock in share mode") : QString()),
                              {{QStringLiteral("p"), ProdutoDestino}, {QStringLiteral("d1"), *D1},
                               {QStringLiteral("d2"), *D2}});
  return d.Achou ? d.Valor("recno").toLongLong() : 0;
}

// The refusal of a source's grid cell (descriptions D1, D2) the product Codigo
// of Empresa lacks.
QString faltaCelulaTransf(const SessaoCaixa& S, const QString& Empresa, const QString& Codigo, const QString& Titulo1,
                          const QString& Titulo2, const QVariant& D1, const QVariant& D2) {
  TZConnection* c = S.Rede;
  const QString t1 =
      LeLinha(c, QStringLiteral("select gradedesc1 from gradedesc1 where recno=:r"), {{QStringLiteral("r"), D1}})
          .Texto("gradedesc1");
  const QString t2 =
      LeLinha(c, QStringLiteral("select gradedesc2 from gradedesc2 where recno=:r"), {{QStringLiteral("r"), D2}})
          .Texto("gradedesc2");
  return S.Login.Apelido + QStringLiteral(", não foi encontrado a grade referente a  empresa destino [") + Empresa +
         QStringLiteral("] produto [") + Codigo + QStringLiteral("] ") + Titulo1 + QStringLiteral(" [") + t1 +
         QStringLiteral("] ") + Titulo2 + QStringLiteral(" [") + t2 +
         QStringLiteral("] não será possível continuar com a transferência até ser resolvido esse problema !!!!");
}

// The grid check: the first cell of the source's items that the entry
// company's product lacks, told; empty when every cell has its match.
QString faltaGradeTransf(const SessaoCaixa& S, const PedidoTransferencia& P, const LinhaLida& Cab,
                         const QString& Titulo1, const QString& Titulo2) {
  TZConnection* c = S.Rede;
  const QString entrada = empresaEntradaTransf(P);
  for (const LinhaLida& i : itensOrigemTransf(c, Cab)) {
    const qint64 destino = produtoTransf(c, i.Texto("codigo"), entrada);
    for (const LinhaLida& g :
         LeLinhas(c, QStringLiteral("select id_grade from grademovimento where tabela='vendadet' and id_vendadet=:i"),
                  {{QStringLiteral("i"), i.Valor("recno").toString()}})) {
      QVariant d1, d2;
      if (gradeNoDestinoTransf(c, g.Valor("id_grade"), destino, &d1, &d2) != 0) continue;
      return faltaCelulaTransf(S, entrada, i.Texto("codigo"), Titulo1, Titulo2, d1, d2);
    }
  }
  return {};
}

// A header of the copy, every value bound; its recno.
qint64 insereCabecalhoTransf(TZConnection* c, const LinhaLida& Cab, const SessaoCaixa& S, const QString& Tipo,
                             const QString& Numero, const QString& Empresa, const QString& Cliente, const QString& Nf,
                             const QString& Cfop, const QString& Observacao) {
  ExecutaSqlLancamento(
      QStringLiteral("insert into venda (data,operador,vendedor,placa,empresapar,natureza,total,descontototal,"
                     "acrescimototal,maquina,tipo,numero,empresa,cliente,nf,observacao) values (:data,:op,:vend,:placa,"
                     ":ep,:nat,:tot,:desc,:acr,:maq,:tipo,:num,:emp,:cli,:nf,:obs)"),
      {{QStringLiteral("data"), Cab.Valor("data")},
       {QStringLiteral("op"), S.Login.Apelido},
       {QStringLiteral("vend"), Cab.Valor("vendedor")},
       // The source, in its company.
       {QStringLiteral("placa"), Cab.Valor("numero")},
       {QStringLiteral("ep"), Cab.Valor("empresa")},
       {QStringLiteral("nat"), Cfop},
       {QStringLiteral("tot"), Cab.Numero("total")},
       {QStringLiteral("desc"), Cab.Numero("descontototal")},
       {QStringLiteral("acr"), Cab.Numero("acrescimototal")},
       {QStringLiteral("maq"), S.Maquina},
       {QStringLiteral("tipo"), Tipo},
       {QStringLiteral("num"), Numero},
       {QStringLiteral("emp"), Empresa},
       {QStringLiteral("cli"), Cliente},
       {QStringLiteral("nf"), Nf},
       {QStringLiteral("obs"), Observacao}},
      c);
  return UltimoRecnoMySql(c).toLongLong();
}

// An item of the source written into a copy (its stock moved); raises when it
// cannot be written, so that nothing of the transfer stays.
QString insereItemTransf(const SessaoCaixa& S, const LinhaLida& i, const QString& Empresa, const QString& Numero,
                         const QString& Tipo) {
  DadosItemMovimento d;
  d.Tabela = QStringLiteral("vendadet");
  d.MovimentaEstoque = QStringLiteral("S");
  d.Empresa = Empresa;
  d.Numero = Numero;
  d.Maquina = S.Maquina;
  d.Tipo = Tipo;
  d.Codigo = i.Texto("codigo");
  d.Descricao = i.Texto("descricao");
  d.CodigoFornecedor = i.Texto("codigofornecedor");
  d.Detalhada = i.Texto("detalhada");
  d.PrecoVenda = i.Numero("precovenda");
  d.Total = i.Numero("total");
  d.Icms = i.Numero("icms");
  d.Qtde = i.Numero("qtde");
  d.Desconto = i.Numero("desconto");
  // The internal document's discount is its whole line's: a consigned line's,
  // taken from each unit, is that of all its units.
  d.VlDesconto = itensmov::descontoDeCadaUnidade(i.Texto("tipo"))
                     ? double(DinheiroVezes(Currency(i.Numero("vldesconto")), d.Qtde))
                     : i.Numero("vldesconto");
  d.SitTrib = i.Texto("sittrib");
  d.Unidade = i.Texto("unidade");
  d.IcmsSubstituicao = i.Numero("icmssubstituicao");
  d.Mva = i.Numero("mva");
  if (!i.Valor("qtderelacionada").isNull()) d.QtdeRelacionada = i.Numero("qtderelacionada");
  QString recno;
  IncluiItemMovimento(d, recno);
  if (recno.isEmpty())
    throw EKvErro(QStringLiteral("não foi possível transferir código=") + d.Codigo + QStringLiteral(" cód forn=") +
                  d.CodigoFornecedor + QStringLiteral(" Número=") + Numero);
  return recno;
}

// The grid cells of a source item under its copy: mapped to the product of
// Empresa (the source's own cells when Empresa is the source's).
void copiaGradeTransf(const SessaoCaixa& S, const LinhaLida& i, const QString& RecnoNovo, const QString& Empresa,
                      const QString& Numero, const QString& Tipo, const QString& Titulo1, const QString& Titulo2) {
  TZConnection* c = S.Rede;
  const bool mesma = chaveTransf(Empresa) == chaveTransf(i.Texto("empresa"));
  const qint64 destino = mesma ? 0 : produtoTransf(c, i.Texto("codigo"), Empresa);
  for (const LinhaLida& g : LeLinhas(c,
                                     QStringLiteral("select id_grade,qtde from grademovimento where tabela='vendadet' and "
                                                    "id_vendadet=:i order by recno"),
                                     {{QStringLiteral("i"), i.Valor("recno").toString()}})) {
    QVariant idGrade = g.Valor("id_grade");
    if (!mesma) {
      QVariant d1, d2;
      const qint64 novo = gradeNoDestinoTransf(c, idGrade, destino, &d1, &d2, true);
      // A cell removed since the check fails the whole transfer, named as
      // the check names it.
      if (novo == 0) throw EKvErro(faltaCelulaTransf(S, Empresa, i.Texto("codigo"), Titulo1, Titulo2, d1, d2));
      idGrade = novo;
    }
    ExecutaSqlLancamento(QStringLiteral("insert into grademovimento (tabela,empresa,numero,maquina,codigo,id_vendadet,"
                                        "id_grade,tipo,qtde) values ('vendadet',:e,:n,:m,:c,:i,:g,:t,:q)"),
                         {{QStringLiteral("e"), Empresa},
                          {QStringLiteral("n"), Numero},
                          {QStringLiteral("m"), S.Maquina},
                          {QStringLiteral("c"), i.Valor("codigo")},
                          {QStringLiteral("i"), RecnoNovo},
                          {QStringLiteral("g"), idGrade},
                          {QStringLiteral("t"), Tipo},
                          {QStringLiteral("q"), g.Valor("qtde")}},
                         c);
  }
}

// Marks the product Codigo (and bar code) as written by this transfer; false
// when it already was.
bool marcaCopiadoTransf(QSet<QString>& Copiados, const QString& Codigo, const QString& Barra) {
  const QString chave = Codigo.trimmed().toUpper() + QChar(0x1f) + Barra.trimmed().toUpper();
  if (Copiados.contains(chave)) return false;
  Copiados.insert(chave);
  return true;
}

// The serials the source item sold, bought and in stock at the destination.
// The sale's serials are the product's in that sale, not a line's: a product
// sold in several lines brings each serial once (Copiados holds the product and
// bar code of each one written by this transfer).
void copiaSeriaisTransf(const SessaoCaixa& S, const LinhaLida& i, const QString& Empresa, const QString& Numero,
                        QSet<QString>& Copiados) {
  TZConnection* c = S.Rede;
  QStringList barras;
  for (const LinhaLida& s :
       LeLinhas(c, QStringLiteral("select codigobarra from serievn where empresa=:e and numero=:n and codigo=:c order by recno"),
                {{QStringLiteral("e"), i.Valor("empresa")}, {QStringLiteral("n"), i.Valor("numero")},
                 {QStringLiteral("c"), i.Valor("codigo")}}))
    barras << s.Texto("codigobarra");
  const QString fabrica = i.Texto("codigofornecedor");
  if (!fabrica.isEmpty() &&
      LeLinha(c, QStringLiteral("select recno from seriecp where codigobarra=:b and empresa=:e and codigo=:c limit 0,1"),
              {{QStringLiteral("b"), fabrica},
               {QStringLiteral("e"), i.Valor("empresa")},
               {QStringLiteral("c"), i.Valor("codigo")}})
          .Achou)
    barras << fabrica;
  for (const QString& b : barras) {
    if (!marcaCopiadoTransf(Copiados, i.Texto("codigo"), b)) continue;
    for (const char* t : {"seriecp", "serie"})
      ExecutaSqlLancamento(QStringLiteral("insert into ") + QString::fromLatin1(t) +
                               QStringLiteral(" (empresa,maquina,codigobarra,codigo,numero) values (:e,:m,:b,:c,:n)"),
                           {{QStringLiteral("e"), Empresa},
                            {QStringLiteral("m"), S.Maquina},
                            {QStringLiteral("b"), b},
                            {QStringLiteral("c"), i.Valor("codigo")},
                            {QStringLiteral("n"), Numero}},
                           c);
  }
}

// The destination product takes the source's cost; its average cost the
// source's, or the mean of both when the source has none. The source's row is
// read under a share lock: a plain read inside the posting sees the snapshot of
// its first read, and would copy a cost another workstation stored since. A
// source company that holds the code no more (the product deleted from its
// register, before or while this posts) has no cost to give: the destination
// keeps its own, where it took a cost of 0 and half its average.
void copiaCustoTransf(const SessaoCaixa& S, const LinhaLida& i, const QString& Empresa) {
  TZConnection* c = S.Rede;
  const LinhaLida o = LeLinha(c, QStringLiteral("select precocusto,customedio from estoque where codigo=:c and empresa=:e "
                                                "limit 0,1 lock in share mode"),
                              {{QStringLiteral("c"), i.Valor("codigo")}, {QStringLiteral("e"), i.Valor("empresa")}});
  const LinhaLida d = LeLinha(c, QStringLiteral("select recno,customedio from estoque where codigo=:c and empresa=:e limit 0,1 for update"),
                              {{QStringLiteral("c"), i.Valor("codigo")}, {QStringLiteral("e"), Empresa}});
  if (!d.Achou) return;
  if (!o.Achou) {
    ExecutaSqlLancamento(QStringLiteral("update estoque set validade=curdate() where recno=:r"),
                         {{QStringLiteral("r"), d.Valor("recno")}}, c);
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Transferencia"),
             QStringLiteral("custo de [") + i.Texto("codigo") + QStringLiteral("] em [") + Empresa +
                 QStringLiteral("] mantido: o produto não existe na empresa de origem [") + i.Texto("empresa") +
                 u']');
    return;
  }
  const double custo = o.Numero("precocusto"), medioOrigem = o.Numero("customedio");
  const double medio = medioOrigem > 0 ? medioOrigem : (custo + d.Numero("customedio")) / 2;
  ExecutaSqlLancamento(QStringLiteral("update estoque set validade=curdate(),precocusto=:p,customedio=:m where recno=:r"),
                       {{QStringLiteral("p"), custo}, {QStringLiteral("m"), medio}, {QStringLiteral("r"), d.Valor("recno")}},
                       c);
  GravaLog(AutorLogDaSessao(S), QStringLiteral("Transferencia"),
           QStringLiteral("custo de [") + i.Texto("codigo") + QStringLiteral("] em [") + Empresa +
               QStringLiteral("] precocusto=") + QString::number(custo, 'f', 4) + QStringLiteral(" customedio=") +
               QString::number(medio, 'f', 4));
  AtualizaCustoKitPrima(Empresa, i.Texto("codigo"), custo);
}

}  // namespace

QList<ParCfop> LeParesCfop(TZConnection* Rede) {
  const LinhaLida l = LeLinha(Rede, QStringLiteral("select TrEmpOri1,TrEmpOri2,TrEmpOri3,TrEmpOri4,TrEmpDes1,TrEmpDes2,"
                                                   "TrEmpDes3,TrEmpDes4,TrNat1,TrNat2,TrNat3,TrNat4 from configgeral"));
  QList<ParCfop> r;
  for (int i = 1; i <= 4; ++i) {
    const auto v = [&](const char* p) { return l.Valores.value(QString::fromLatin1(p).toLower() + QString::number(i)).toString(); };
    r.append({v("TrEmpOri"), v("TrEmpDes"), v("TrNat")});
  }
  return r;
}

QString CfopDoPar(const QList<ParCfop>& Pares, const QString& Origem, const QString& Destino) {
  for (const ParCfop& p : Pares)
    if (chaveTransf(p.Origem) == chaveTransf(Origem) && chaveTransf(p.Destino) == chaveTransf(Destino) &&
        !p.Cfop.trimmed().isEmpty())
      return p.Cfop.trimmed();
  return {};
}

QStringList TitulosGrade(TZConnection* Rede) {
  const LinhaLida l = LeLinha(Rede, QStringLiteral("select titulograde1,titulograde2 from configgeral limit 0,1"));
  return {l.Texto("titulograde1"), l.Texto("titulograde2")};
}

QStringList EmpresasDestino(const SessaoCaixa& S, const QStringList& Empresas, const QString& Origem) {
  QStringList todas = Empresas;
  if (todas.isEmpty())
    for (const LinhaLida& l : LeLinhas(S.Rede, QStringLiteral("select descricao from empresa order by descricao")))
      todas << l.Texto("descricao");
  QStringList r;
  for (const QString& e : todas)
    if (chaveTransf(e) != chaveTransf(Origem) && !r.contains(e)) r << e;
  return r;
}

bool TipoDeEntrada(const QString& TipoTexto) {
  return TipoTexto == u"Compra" || TipoTexto == u"Entrada Interna" || TipoTexto == QStringLiteral("Transferência Entrada");
}

RecusaTransferencia ChecaCampos(const SessaoCaixa& S, const PedidoTransferencia& P) {
  const QString& u = S.Login.Apelido;
  if (P.Cliente.trimmed().isEmpty())
    return recusaTransf(u + QStringLiteral(" cliente destino não pode ficar em branco."), QStringLiteral("EdClienteSaida"));
  if (!existeNomeTransf(S.Rede, "cliente", P.Cliente.trimmed()))
    return recusaTransf(u + QStringLiteral(" cliente destino não encontrado."), QStringLiteral("EdClienteSaida"));
  const bool entrada = TipoDeEntrada(P.Tipo);
  if (entrada) {
    if (P.Fornecedor.trimmed().isEmpty())
      return recusaTransf(u + QStringLiteral(" Fornecedor destino não pode ficar em branco."),
                          QStringLiteral("EdFornecedorEntrada"));
    if (!existeNomeTransf(S.Rede, "fornec", P.Fornecedor.trimmed()))
      return recusaTransf(u + QStringLiteral(" Fornecedor destino não encontrado."), QStringLiteral("EdFornecedorEntrada"));
    if (P.EmpresaEntrada.trimmed().isEmpty())
      return recusaTransf(u + QStringLiteral(" a Empresa Entrada não pode ficar Branco."), QStringLiteral("CbEmpresaEntrada"));
  } else {
    if (P.EmpresaTransfere.trimmed().isEmpty())
      return recusaTransf(u + QStringLiteral(" a Empresa destino não pode ficar em branco."),
                          QStringLiteral("CbEmpresaTransfere"));
    if (chaveTransf(P.EmpresaTransfere) == chaveTransf(P.EmpresaOrigem))
      return recusaTransf(u + QStringLiteral(" a Empresa destino não pode ser igual a Empresa Origem."),
                          QStringLiteral("CbEmpresaTransfere"));
  }
  if (!naturezaTransf(S.Rede, P.Cfop)) return recusaTransf(naturezaInexistenteTransf(u), QStringLiteral("CfopTransfere"));
  return {};
}

RecusaTransferencia ChecaProdutosEGrades(const SessaoCaixa& S, const PedidoTransferencia& P, const QString& TituloGrade1,
                                         const QString& TituloGrade2) {
  TZConnection* c = S.Rede;
  const LinhaLida cab = cabecalhoOrigemTransf(c, P.RecnoOrigem);
  if (!cab.Achou) return recusaTransf(S.Login.Apelido + QStringLiteral(" não Existem Lançamentos para Transferir."), {});
  QStringList empresas{P.EmpresaTransfere};
  if (TipoDeEntrada(P.Tipo)) empresas << P.EmpresaEntrada;
  for (const LinhaLida& i : itensOrigemTransf(c, cab))
    for (const QString& e : empresas)
      if (produtoTransf(c, i.Texto("codigo"), e) == 0)
        return recusaTransf(QStringLiteral("O Produto de Código=") + i.Texto("codigo") +
                                QStringLiteral(" não existe para a Empresa ") + e,
                            QStringLiteral("EdClienteSaida"), QStringLiteral("Atenção !!!"), QStringLiteral("OK"));
  const QString grade = faltaGradeTransf(S, P, cab, TituloGrade1, TituloGrade2);
  if (!grade.isEmpty()) {
    RecusaTransferencia r = recusaTransf(grade, {}, QStringLiteral("Atenção"), QStringLiteral("OK"));
    r.Texto = grade;
    return r;
  }
  return {};
}

ResultadoTransferencia Transfere(const SessaoCaixa& S, const PedidoTransferencia& P, const QString& TituloGrade1,
                                 const QString& TituloGrade2, const std::function<void(int, int)>& Progresso) {
  ResultadoTransferencia r;
  TZConnection* c = S.Rede;
  const LinhaLida cab = cabecalhoOrigemTransf(c, P.RecnoOrigem);
  if (!cab.Achou) {
    r.Erro = S.Login.Apelido + QStringLiteral(" não Existem Lançamentos para Transferir.");
    return r;
  }
  const bool entrada = TipoDeEntrada(P.Tipo);
  const SorteioNumero sorteio = SorteioDaSessao(S);
  QString numeroSaida, numeroEntrada, novo;
  const QString empresaEntrada = empresaEntradaTransf(P);
  const QString origemNumero = cab.Texto("numero"), origemEmpresa = cab.Texto("empresa");
  r.Erro = estmovdb::TentaLancamento(
        [&] {
          // The source read again under lock, and the copies written from it as
          // stored now: its link (another workstation that transferred it
          // meanwhile linked it to its copy), its totals and observation (saved
          // meanwhile at another workstation). One renumbered or switched to
          // another company since is not the document the window was filled for.
          const LinhaLida travada = cabecalhoOrigemTransf(c, P.RecnoOrigem, true);
          if (!travada.Achou) throw EKvErro(S.Login.Apelido + QStringLiteral(" não Existem Lançamentos para Transferir."));
          if (travada.Texto("numero") != origemNumero || chaveTransf(travada.Texto("empresa")) != chaveTransf(origemEmpresa))
            throw EKvErro(S.Login.Apelido + QStringLiteral(", o movimento ") + origemNumero +
                          QStringLiteral(" foi alterado em outra estação (agora [") + travada.Texto("numero") +
                          QStringLiteral("] na empresa [") + travada.Texto("empresa") +
                          QStringLiteral("]): nada foi gravado !!!"));
          const QString vinculo = travada.Texto("placa").trimmed();
          if (!vinculo.isEmpty() &&
              LeLinha(c, QStringLiteral("select recno from venda where numero like :p limit 0,1"),
                      {{QStringLiteral("p"), vinculo}})
                  .Achou)
            throw EKvErro(S.Login.Apelido + QStringLiteral(", este movimento já esta vinculado a outro movimento = ") +
                          vinculo + QStringLiteral(" !!!"));
          // The customer and the supplier the copies are written for, as the
          // window checked them: one another workstation deleted since would
          // leave the copy naming no one the registers hold.
          if (!existeNomeTransf(c, "cliente", P.Cliente.trimmed(), true))
            throw EKvErro(S.Login.Apelido + QStringLiteral(" cliente destino não encontrado."));
          if (entrada && !existeNomeTransf(c, "fornec", P.Fornecedor.trimmed(), true))
            throw EKvErro(S.Login.Apelido + QStringLiteral(" Fornecedor destino não encontrado."));
          // So is the nature: one deleted meanwhile is no code the copies may carry.
          const std::optional<QString> natureza = naturezaTransf(c, P.Cfop, true);
          if (!natureza) throw EKvErro(naturezaInexistenteTransf(S.Login.Apelido));
          // The products of the companies the copies move, held: one another
          // workstation deleted since the window's check would take its line
          // with no balance moved.
          QStringList codigos;
          for (const LinhaLida& i : itensOrigemTransf(c, travada)) codigos << i.Texto("codigo");
          QStringList empresas{empresaEntrada};
          if (entrada) empresas << P.EmpresaTransfere;
          for (const QString& e : empresas) {
            const QStringList excluidos = TravaProdutosDaEmpresa(codigos, e, c);
            if (!excluidos.isEmpty())
              throw EKvErro(S.Login.Apelido + QStringLiteral(", o produto [") + excluidos.join(QStringLiteral(", ")) +
                            QStringLiteral("] foi excluído da empresa [") + e +
                            QStringLiteral("] em outra estação: nada foi gravado !!!"));
          }
          // The grid check again, inside: a cell removed meanwhile fails the transfer.
          const QString grade = faltaGradeTransf(S, P, travada, TituloGrade1, TituloGrade2);
          if (!grade.isEmpty()) throw EKvErro(grade);
          // Drawn in the posting, after its checks: a transfer refused or
          // failed takes no number from the counters.
          // None to be had undoes it with the reason, told once it is undone:
          // no window waits on the user while the products are held.
          const auto sorteia = [&](const QString& Empresa, const QString& Tipo) {
            QString erro;
            const QString n = ProximoNumeroConexao(sorteio, Empresa, Tipo, QStringLiteral("Venda"), &erro);
            if (n.isEmpty())
              throw EKvErro(S.Login.Apelido + QStringLiteral(", não foi possível gerar o número da transferência: ") +
                            erro);
            return n;
          };
          numeroSaida.clear();
          if (entrada) {
            numeroSaida = sorteia(P.EmpresaTransfere, QStringLiteral("SI"));
            numeroEntrada = sorteia(P.EmpresaEntrada, QStringLiteral("EI"));
          } else {
            numeroEntrada = sorteia(P.EmpresaTransfere, QStringLiteral("EI"));
          }
          novo = entrada ? numeroSaida : numeroEntrada;
          const QString quando = AgoraServidor(c).DataHoraTexto;
          if (entrada)
            insereCabecalhoTransf(c, travada, S, QStringLiteral("5"), numeroSaida, P.EmpresaTransfere, P.Cliente,
                                  QString(), *natureza,
                                  QStringLiteral("Transferido de [") + P.EmpresaTransfere + u' ' + origemNumero +
                                      QStringLiteral("] em ") + quando);
          insereCabecalhoTransf(
              c, travada, S, QStringLiteral("4"), numeroEntrada, empresaEntrada, entrada ? P.Fornecedor : P.Cliente,
              entrada ? QString() : NfQueSegueOMovimento(travada.Texto("tipo"), travada.Texto("nf")), *natureza,
              QStringLiteral("Transferido de [") + origemEmpresa + u' ' + origemNumero + QStringLiteral("] em ") + quando);
          // The source is linked to the copy.
          QString obs = travada.Texto("observacao");
          if (!obs.isEmpty()) obs += QStringLiteral("\r\n");
          obs += QStringLiteral("Transferido Para [") + empresaEntrada + u' ' + novo + QStringLiteral("] em ") + quando;
          ExecutaSqlLancamento(QStringLiteral("update venda set placa=:p,empresapar=:ep,observacao=:o where recno=:r"),
                               {{QStringLiteral("p"), novo},
                                {QStringLiteral("ep"), entrada ? P.EmpresaTransfere : empresaEntrada},
                                {QStringLiteral("o"), obs},
                                {QStringLiteral("r"), P.RecnoOrigem}},
                               c);
          const QList<LinhaLida> itens = itensOrigemTransf(c, travada);
          // Each copy's component lines name the copy of their kit line, as the
          // source's named theirs.
          QList<itensmov::LinhaCopiada> copiasEnt, copiasSai;
          const auto copiada = [](const LinhaLida& i, const QString& Recno) {
            return itensmov::LinhaCopiada{i.Valor("recno").toLongLong(), i.Valor("recnokit").toLongLong(),
                                          Recno.toLongLong()};
          };
          int n = 0;
          QSet<QString> seriaisCopiados, custosCopiados;
          for (const LinhaLida& i : itens) {
            const QString recnoEnt = insereItemTransf(S, i, empresaEntrada, numeroEntrada, QStringLiteral("4"));
            copiasEnt << copiada(i, recnoEnt);
            copiaGradeTransf(S, i, recnoEnt, empresaEntrada, numeroEntrada, QStringLiteral("4"), TituloGrade1,
                             TituloGrade2);
            if (entrada) {
              const QString recnoSai = insereItemTransf(S, i, P.EmpresaTransfere, numeroSaida, QStringLiteral("5"));
              copiasSai << copiada(i, recnoSai);
              copiaGradeTransf(S, i, recnoSai, P.EmpresaTransfere, numeroSaida, QStringLiteral("5"), TituloGrade1,
                               TituloGrade2);
            } else {
              copiaSeriaisTransf(S, i, empresaEntrada, numeroEntrada, seriaisCopiados);
              // Once for each product: a second line of it would take the mean
              // again over the one the first line wrote.
              if (marcaCopiadoTransf(custosCopiados, i.Texto("codigo"), QString()))
                copiaCustoTransf(S, i, empresaEntrada);
            }
            if (Progresso) Progresso(++n, int(itens.size()));
          }
          itensmov::LigaComponentesCopiados(c, QStringLiteral("vendadet"), copiasEnt);
          itensmov::LigaComponentesCopiados(c, QStringLiteral("vendadet"), copiasSai);
          // A copy given a service: its header's service taxes are those of all
          // its lines, summed once the last is in (a line written after the
          // service's would be left out of them).
          const auto comServico = [&](const QString& Empresa) {
            return std::any_of(itens.cbegin(), itens.cend(),
                               [&](const LinhaLida& i) { return ProdutoDeServico(i.Texto("codigo"), Empresa); });
          };
          if (comServico(empresaEntrada)) ImpostosServicoDoMovimento(QStringLiteral("4"), empresaEntrada, numeroEntrada);
          if (entrada && comServico(P.EmpresaTransfere))
            ImpostosServicoDoMovimento(QStringLiteral("5"), P.EmpresaTransfere, numeroSaida);
          // The ICMS of all of each copy's items and its header's totals from
          // them (no single item: the record numbers at hand are the headers').
          CalculaIcmsMovimento(S.Config, QStringLiteral("vendadet"), entrada ? P.Cliente : P.Fornecedor, empresaEntrada,
                               numeroEntrada, 0, 0, QString(), c);
          if (entrada)
            CalculaIcmsMovimento(S.Config, QStringLiteral("vendadet"), P.Cliente, P.EmpresaTransfere, numeroSaida, 0, 0,
                                 QString(), c);
        },
        c);
  if (!r.Erro.isEmpty()) {
    GravaLog(AutorLogDaSessao(S), QStringLiteral("Transferencia"), r.Erro);
    return r;
  }
  r.Numero = novo;
  r.Mensagem = P.Tipo == u"Compra"
                   ? QStringLiteral("Transferência Efetivada com Sucesso Saída Interna Gerada com Número (") + novo + u')'
                   : QStringLiteral("Transferência Efetivada com Sucesso entrada interna gerada com número (") + novo + u')';
  return r;
}

}  // namespace transfmov
