// The posting of a purchase from a supplier's XML ("Executar").
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <cmath>
#include <limits>
#include <QFile>

#include "platform/KvGravaArquivo.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfe/NfeEntradaXml.h"
#include "fiscal/dfe/dfeTempo.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/pcnConversao.h"
#include "fiscal/pcnNFe.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvSysUtils.h"
#include <QElapsedTimer>
#include <QThread>
#include <optional>
#include "db/TravaRede.h"
#include "stock/EstMovSessao.h"
#include "stock/EstoqueAjusteRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Custo.h"

namespace kv::teste {
// How long the posting waits for another workstation posting the same note.
int& esperaTravaCompraXml() {
  static int segundos = 10;
  return segundos;
}
}  // namespace kv::teste

namespace nfeentrada {

namespace {

namespace esql = nfetela::sql;

QString avisoEntrada(const SessaoMovimento& s, const QString& texto, const QString& titulo = QStringLiteral("Atenção"),
                     const QString& tipo = QStringLiteral("OK")) {
  return MostraMensagem(s.Apelido() + texto, titulo, tipo, 0, tipo == u"ERRO" ? clRed : clBlack, 0, 0);
}

ResultadoCompraXml paraEm(const QString& foco) {
  ResultadoCompraXml r;
  r.Foco = foco;
  return r;
}

// An amount above zero, else null (the item's freight and ICMS columns).
QVariant positivoOuNulo(Currency v) { return v > Currency() ? QVariant(double(v)) : QVariant(); }


QString dataSqlEntrada(TDateTime d) { return DeTDateTime(d).toString(QStringLiteral("yyyy-MM-dd")); }

// The tax situation of an item: the origin digit and the CST, or the CSOSN of a
// Simples Nacional issuer (whose CST the reader leaves at its first value).
QString situacaoItem(const TICMS& icms) {
  return OrigToStr(icms.orig).trimmed() + (icms.CSOSN != csnVazio ? CSOSNIcmsToStr(icms.CSOSN) : CSTICMSToStr(icms.CST));
}

// The note's lock, a row of travarede named after its key (a server's named
// lock is granted by each node of a cluster on its own): taken by one committed
// statement, waiting a while for another workstation posting the same note,
// and let go when the entry ends.
class TravaChaveCompra {
public:
  TravaChaveCompra(TZConnection* c, const QString& chave)
      : trava_(NomeTravaCompra(esql::Valor(c, QStringLiteral("select database()")), chave)) {
    QElapsedTimer espera;
    espera.start();
    while (!(obtida_ = trava_.Toma(c)) && espera.elapsed() < qint64(kv::teste::esperaTravaCompraXml()) * 1000)
      QThread::msleep(100);
  }
  bool obtida() const { return obtida_; }

private:
  TTravaRede trava_;
  bool obtida_ = false;
};

// The progress window of the posting: opened with the note's items as its
// gauge, a step each item, and closed however the posting ends.
class ProgressoCaptura {
public:
  explicit ProgressoCaptura(int itens) {
    MostraProgresso(QStringLiteral("Captura de XML"), QStringLiteral("criar"), QString(), -1, itens);
  }
  ~ProgressoCaptura() { fecha(); }
  ProgressoCaptura(const ProgressoCaptura&) = delete;
  ProgressoCaptura& operator=(const ProgressoCaptura&) = delete;
  void passo() { MostraProgresso(QString(), QStringLiteral("andamento"), QStringLiteral("Adicionando itens..."), 1, 0); }
  void fecha() {
    if (aberto_) MostraProgresso(QStringLiteral("Capturando XML"), QStringLiteral("fechar"), QString(), 0, 0);
    aberto_ = false;
  }

private:
  bool aberto_ = true;
};

// An item of the note the purchase cannot take (the message after the nickname).
struct RecusaItemCompra {
  QString Texto;
};

// One item of the note with its product, as the checks found it.
struct ItemCompra {
  int Posicao = 0;
  const TDetCollectionItem* Det = nullptr;
  QString Recno, Codigo, CodigoFornecedor, Descricao, Unidade, Detalhada;
  // The association (relate method).
  QString Cst, Cfop, CstPis, CstCofins, Ncm;
  double QtdeRelacionada = 0, PrecoVendaAssoc = 0;
};

}  // namespace

QString ChaveTravaFornecedorCompra(const QString& Documento) {
  return QStringLiteral("fornecedor-") + SoNumeros(Documento);
}

QString NomeTravaCompra(const QString& banco, const QString& chave) {
  return QStringLiteral("kvcx-") +
         QString::fromLatin1(QCryptographicHash::hash(banco.toUtf8(), QCryptographicHash::Md5).toHex().left(8)) +
         u'-' + chave;
}

LimitesColunas LimitesDasColunasCompra(TZConnection* rede) {
  QHash<QString, double> maximos;
  for (const QStringList& l : esql::Linhas(
           rede,
           QStringLiteral("select lower(table_name),lower(column_name),numeric_precision,numeric_scale from "
                          "information_schema.columns where table_schema=database() and table_name in "
                          "('venda','vendadet','recpag') and numeric_scale is not null"))) {
    const int digitos = l.value(2).toInt(), casas = l.value(3).toInt();
    if (digitos <= 0 || casas < 0 || digitos < casas) continue;
    maximos.insert(l.value(0) + u'.' + l.value(1), std::pow(10.0, digitos - casas) - std::pow(10.0, -casas));
  }
  return [maximos](const QString& coluna) {
    return maximos.value(coluna.toLower(), std::numeric_limits<double>::infinity());
  };
}

namespace {

QString quantidadeRecusada(double v) { return FormatFloat(QStringLiteral("#,##0.0000"), v); }
QString valorRecusado(double v) { return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00##"), v); }

// One value of the note and the column it is written to.
struct ValorConferido {
  const char* Nome;
  double Valor;
  const char* Coluna;
  bool Positivo;  // must be above zero (else: not negative)
  bool Quantidade;
};

// Why a value cannot be posted; empty when it can.
QString recusaDoValor(const ValorConferido& v, const LimitesColunas& limites) {
  const QString texto =
      QString::fromUtf8(v.Nome) + QStringLiteral(" de ") + (v.Quantidade ? quantidadeRecusada(v.Valor) : valorRecusado(v.Valor));
  if (v.Positivo && !(v.Valor > 0)) return texto + QStringLiteral(", que deve ser maior que zero");
  if (!(v.Valor >= 0)) return texto + QStringLiteral(", que não pode ser negativo");
  const double maximo = limites ? limites(QString::fromLatin1(v.Coluna)) : std::numeric_limits<double>::infinity();
  if (!(v.Valor <= maximo))
    return texto + QStringLiteral(", acima do maior valor que o sistema grava (%1)")
                       .arg(v.Quantidade ? quantidadeRecusada(maximo) : valorRecusado(maximo));
  return QString();
}

}  // namespace

QString ValoresRecusados(const TNFe& n, const LimitesColunas& limites) {
  for (int i = 0; i < n.det.Count(); ++i) {
    const TDetCollectionItem& d = *n.det.GetItem(i);
    const TProd& p = d.prod;
    const TICMS& icms = d.imposto.ICMS;
    const ValorConferido valores[] = {
        {"a quantidade", double(p.qCom), "vendadet.qtde", true, true},
        {"o valor unitário", p.vUnCom, "vendadet.precovenda", true, false},
        {"o valor total", double(p.vProd), "vendadet.total", false, false},
        {"o desconto", double(p.vDesc), "vendadet.vldesconto", false, false},
        {"o frete", double(p.vFrete), "vendadet.valorfrete", false, false},
        {"a base do ICMS", double(icms.vBC), "vendadet.valorbcicms", false, false},
        {"o ICMS", double(icms.vICMS), "vendadet.valoricms", false, false},
        {"a base do ICMS ST", double(icms.vBCST), "vendadet.valorbcicmsst", false, false},
        {"o ICMS ST", double(icms.vICMSST), "vendadet.valoricmsst", false, false},
        {"o IPI", double(d.imposto.IPI.vIPI), "vendadet.vlipi", false, false},
    };
    for (const ValorConferido& v : valores)
      if (const QString r = recusaDoValor(v, limites); !r.isEmpty())
        return QStringLiteral("o item %1 [ %2 ] tem %3.").arg(i + 1).arg(p.cProd, r);
  }
  const TICMSTot& t = n.total.ICMSTot;
  const ValorConferido totais[] = {
      {"o valor total", double(t.vNF), "venda.total", false, false},
      {"a base do ICMS", double(t.vBC), "venda.valorbcicms", false, false},
      {"o ICMS", double(t.vICMS), "venda.valoricms", false, false},
      {"a base do ICMS ST", double(t.vBCST), "venda.valorbcicmsst", false, false},
      {"o ICMS ST", double(t.vST), "venda.valoricmsst", false, false},
      {"o imposto de importação", double(t.vII), "venda.importacao", false, false},
      {"as outras despesas", double(t.vOutro), "venda.acrescimototal", false, false},
      {"o frete", double(t.vFrete), "venda.frete", false, false},
  };
  for (const ValorConferido& v : totais)
    if (const QString r = recusaDoValor(v, limites); !r.isEmpty()) return QStringLiteral("a nota tem %1.").arg(r);
  Currency soma;
  for (int i = 0; i < n.cobr.dup.Count(); ++i) {
    const TDupCollectionItem& dup = *n.cobr.dup.GetItem(i);
    const ValorConferido v{"o valor", double(dup.vDup), "recpag.valorprevisto", true, false};
    if (const QString r = recusaDoValor(v, limites); !r.isEmpty())
      return QStringLiteral("a duplicata %1 [ %2 ] tem %3.").arg(i + 1).arg(dup.nDup, r);
    soma += dup.vDup;
  }
  if (n.cobr.dup.Count() > 0) {
    const Currency aPagar = n.cobr.fat.vLiq > Currency() ? n.cobr.fat.vLiq : t.vNF;
    const Currency diferenca = soma > aPagar ? soma - aPagar : aPagar - soma;
    if (diferenca > Currency(0.01))
      return QStringLiteral("a soma das duplicatas (%1) difere do total a pagar da nota (%2).")
          .arg(valorRecusado(double(soma)), valorRecusado(double(aPagar)));
  }
  return QString();
}

QString CestPorNcm(TZConnection* rede, const QString& ncm, bool* corrigiu) {
  if (corrigiu) *corrigiu = false;
  const QString n = ncm.trimmed();
  if (n.isEmpty()) return QString();
  const QString cest = esql::Valor(rede, QStringLiteral("select cest from tabcest where ncm like :n limit 1"),
                                   {{QStringLiteral("n"), QString(u'%' + n + u'%')}});
  if (!cest.isEmpty()) return cest;
  if (!esql::Valor(rede, QStringLiteral("select cest from tabcest where ncm like '%.%' limit 1")).isEmpty()) {
    ExecutaSqlSemReplicacao(QStringLiteral("update tabcest set ncm=replace(ncm,'.','')"), rede);
    if (corrigiu) *corrigiu = true;
  }
  return QString();
}

ResultadoCompraXml LancaCompraXml(const SessaoMovimento& S, const PedidoCompraXml& P, const PerguntasCompraXml& Q) {
  GravaOpcoesCaptura(P.Opcoes);
  TZConnection* rede = S.Base.Rede;
  const QString empresa = P.Empresa.trimmed();
  if (empresa.isEmpty()) {
    avisoEntrada(S, QStringLiteral(", selecione uma empresa para continuar!"));
    return paraEm(QStringLiteral("CbEmpresa"));
  }
  if (P.Arquivo.trimmed().isEmpty()) {
    avisoEntrada(S, QStringLiteral(", defina primeiro o XML pra capturar !!!"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }
  QFile f(P.Arquivo);
  if (!f.open(QIODevice::ReadOnly)) {
    avisoEntrada(S, QStringLiteral(", o arquivo XML [") + P.Arquivo + QStringLiteral("] não foi encontrado !!!"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }
  // Bounded before it is read: a file of gigabytes would hold the memory.
  QString grande;
  const QByteArray bytes = LeArquivoXmlCompra(f, &grande);
  f.close();
  if (!grande.isEmpty()) {
    GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
             QStringLiteral("XML recusado: ") + P.Arquivo + QStringLiteral("\n") + grande);
    avisoEntrada(S, QStringLiteral(", o XML não pode ser capturado: ") + grande, QStringLiteral("Atenção"),
                 QStringLiteral("ERRO"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }
  const QString cadeia = CadeiaCertificados();
  const NotaFornecedor nota = LeNotaFornecedor(bytes, cadeia);
  if (!nota.Aceita()) {
    GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
             QStringLiteral("XML recusado: ") + P.Arquivo + QStringLiteral("\n") + nota.Erro);
    avisoEntrada(S, QStringLiteral(", o XML não pode ser capturado: ") + nota.Erro, QStringLiteral("Atenção"),
                 QStringLiteral("ERRO"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }
  if (cadeia.isEmpty())
    GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
             QStringLiteral("Cadeia do certificado não verificada (nenhum arquivo de AC configurado em [nfecaptura] "
                            "CadeiaIcpBrasil). Chave: ") +
                 nota.Chave);
  const TNFe& n = *nota.NFe;

  // Values no purchase may post are refused before anything is written.
  if (const QString recusa = ValoresRecusados(n, LimitesDasColunasCompra(rede)); !recusa.isEmpty()) {
    GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
             QStringLiteral("XML recusado: ") + P.Arquivo + QStringLiteral("\n") + recusa);
    avisoEntrada(S, QStringLiteral(", o XML não pode ser capturado: ") + recusa, QStringLiteral("Atenção"),
                 QStringLiteral("ERRO"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }

  // The note's key is locked on the server from the check of an earlier entry
  // to the commit: two workstations entering it at once make one purchase.
  TravaChaveCompra trava(rede, nota.Chave);
  if (!trava.obtida()) {
    avisoEntrada(S, QStringLiteral(", esta nota está sendo capturada em outra estação, aguarde e tente novamente!"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }

  // Already entered (any company, any type).
  const QStringList ja = esql::Linha(
      rede, QStringLiteral("select numero,date_format(data,'%d/%m/%Y') from venda where danfe=:k limit 1"),
      {{QStringLiteral("k"), nota.Chave}});
  if (!ja.isEmpty()) {
    avisoEntrada(S, QStringLiteral(", foi encontrado uma entrada com a mesma chave de acesso! Número do movimento [") +
                        ja.value(0) + QStringLiteral("] data [") + ja.value(1) + QStringLiteral("] verifique!"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }

  // The recipient is the company (a company without CNPJ takes any note).
  const QString cnpjEmpresa = SoNumeros(esql::Valor(rede, QStringLiteral("select cnpj from empresa where descricao=:e limit 1"),
                                                    {{QStringLiteral("e"), empresa}}));
  if (!cnpjEmpresa.isEmpty() && cnpjEmpresa != SoNumeros(n.dest.CNPJCPF)) {
    avisoEntrada(S, QStringLiteral(", o destinatário desta nota[") + n.dest.CNPJCPF +
                        QStringLiteral("] não pertence a empresa selecionada (descrição ") + empresa +
                        QStringLiteral(" cnpj ") + cnpjEmpresa +
                        QStringLiteral(") ! Selecione a correta ou verifique em Tabelas > Empresa, entrando na tabela "
                                       "selecione o registro referente a empresa e no campo CNPJ faça a verificação!"));
    return paraEm(QStringLiteral("CbEmpresa"));
  }

  // The supplier: dest of an import, else emit.
  const bool importacao = n.ide.natOp == u"IMPORTACAO";
  const QString docFornec = importacao ? n.dest.CNPJCPF : n.emit.CNPJCPF;
  const QString nomeFornec = importacao ? n.dest.xNome : n.emit.xNome;
  const TenderEmit& endFornec = importacao ? n.dest.enderDest : n.emit.enderEmit;
  const QString ieFornec = importacao ? n.dest.IE : n.emit.IE;
  QString fantasia = (importacao ? n.dest.xNome : n.emit.xFant).trimmed();
  if (fantasia.isEmpty()) fantasia = nomeFornec.trimmed();
  QString colunaFornec;
  const QString docFormatado = FormataDocumentoFornecedor(docFornec, &colunaFornec);
  // The register may hold the document under any mask, or none: the supplier is
  // the row whose document has the same digits.
  const QString digitosFornec = SoNumeros(docFormatado);
  // Travado: inside the posting, read as stored now (a plain read there sees the
  // rows as they stood when the posting began, missing a supplier registered
  // since at the supplier screen, which takes no entry's lock) and held.
  const auto fornecedorCadastrado = [&](bool Travado) {
    return esql::Linha(rede,
                       QStringLiteral("select fantasia,recno from fornec where "
                                      "regexp_replace(coalesce(%1,''),'[^0-9]','')=:s order by recno limit 1")
                               .arg(colunaFornec) +
                           (Travado ? QStringLiteral(" lock in share mode") : QString()),
                       {{QStringLiteral("s"), digitosFornec}});
  };
  const QStringList achado = fornecedorCadastrado(false);
  const bool fornecedorNovo = achado.isEmpty();
  if (!fornecedorNovo) fantasia = achado.value(0);
  // A new supplier is registered by one entry at a time: another note of the
  // same supplier posted meanwhile at another workstation is waited for, and
  // its row, which the posting reads again, becomes the supplier of this one.
  std::optional<TravaChaveCompra> travaFornecedor;
  if (fornecedorNovo) {
    travaFornecedor.emplace(rede, ChaveTravaFornecedorCompra(docFormatado));
    if (!travaFornecedor->obtida()) {
      avisoEntrada(S, QStringLiteral(", o fornecedor desta nota está sendo cadastrado em outra estação, aguarde e "
                                     "tente novamente!"));
      return paraEm(QStringLiteral("EdNomeXml"));
    }
  }
  const QString fantasiaDaNota = fantasia;
  // The trade name names the supplier in the purchases and payables (and a
  // rename carries every row of the name): a new supplier whose name is already
  // another supplier's (another document, or none) is not registered under it,
  // as the supplier register refuses it. Read again under lock before the row
  // is written.
  const auto nomeDeOutroFornecedor = [&](bool Travado) -> QString {
    const QStringList outro = esql::Linha(
        rede,
        QStringLiteral("select coalesce(nullif(trim(cgc),''),nullif(trim(cpf),''),'sem documento') from fornec where "
                       "fantasia=:f order by recno limit 1") +
            (Travado ? QStringLiteral(" for update") : QString()),
        {{QStringLiteral("f"), fantasiaDaNota}});
    if (outro.isEmpty()) return QString();
    return QStringLiteral(", o fornecedor desta nota (") + docFormatado +
           QStringLiteral(") não está cadastrado e o nome fantasia [") + fantasiaDaNota +
           QStringLiteral("] já é de outro fornecedor (") + outro.value(0) +
           QStringLiteral("): cadastre-o com outro nome fantasia e capture o XML de novo, nada foi gravado !!!");
  };
  if (fornecedorNovo)
    if (const QString recusa = nomeDeOutroFornecedor(false); !recusa.isEmpty()) {
      avisoEntrada(S, recusa);
      return paraEm(QStringLiteral("EdNomeXml"));
    }
  // The association's supplier key: the issuer's document formatted.
  const QString chaveFornec = FormataDocumentoFornecedor(n.emit.CNPJCPF);

  // Every item finds its product before anything is written.
  std::vector<ItemCompra> itens;
  const bool relaciona = P.Opcoes.Busca == BuscaProduto::Relaciona;
  if (relaciona) nfeassocia::ReparaTabelasAssociacao(rede);
  const QString coluna = ColunaBusca(P.Opcoes.Busca);
  const nfeassocia::FiltroAssociacao fa = nfeassocia::FiltroDaNota(n, empresa, chaveFornec);
  const nfeassocia::OpcoesAssociacao oa =
      relaciona ? nfeassocia::LeOpcoesAssociacao(rede, P.Opcoes.Extra1ComCprod) : nfeassocia::OpcoesAssociacao();
  // Only this note's rows without a stock code are cleared: the supplier's other
  // notes may be in another workstation's association window.
  const auto limpaSemCodigo = [&] { nfeassocia::ApagaLinhasSemCodigo(rede, fa); };
  // With the association window the rows are made first (whole, as one posting)
  // for the user to complete; without it they are made in the purchase's posting.
  const bool associaAntes = relaciona && Q.Associar;
  if (associaAntes) {
    nfeassocia::PreparaAssociacao(rede, n, fa, oa);
    const bool concluiu = Q.Associar(n, fa, oa);
    bool semCodigo = false;
    for (const nfeassocia::LinhaAssociacao& l : nfeassocia::LinhasAssociacao(rede, fa))
      semCodigo = semCodigo || l.Codigo.trimmed().isEmpty();
    if (!concluiu || semCodigo) {
      limpaSemCodigo();
      return paraEm(QString());
    }
  }
  // The items with their association and product, each read once for the note;
  // the first item without one is the refusal (empty when every item has it).
  const auto montaItens = [&]() -> QString {
    itens.clear();
    const int total = n.det.Count();
    if (total == 0) return QString();
    QHash<int, QList<nfce::LinhaSelect>> associacoes;
    if (relaciona) {
      QList<QVariantList> v;
      for (int i = 0; i < total; ++i) v << QVariantList{i, n.det.GetItem(i)->prod.cProd, i + 1};
      ParametrosSql pa{{QStringLiteral("f"), chaveFornec}, {QStringLiteral("e"), empresa}};
      const QString x =
          nfeassocia::TabelaDeValores(v, {QStringLiteral("i"), QStringLiteral("c"), QStringLiteral("n")}, pa);
      for (const nfce::LinhaSelect& l : nfce::LinhasSelect(
               rede,
               x + QStringLiteral("select x.i,a.codigo,a.cst,a.cfop,a.qtderelacionada,a.precovenda,a.cstpis,a.cstcofins,"
                                  "a.ncm,a.unidade from x join codorigfornec a on a.codigobarra=x.c and a.nitem=x.n where "
                                  "a.fornecedor=:f and a.empresa=:e order by x.i,a.recno"),
               pa))
        associacoes[l.Texto(0).toInt()] << nfce::LinhaSelect{l.Textos.mid(1), l.Valores.mid(1)};
    }
    const QString col = relaciona ? QStringLiteral("codigo") : coluna;
    QStringList valores;
    for (int i = 0; i < total; ++i) {
      const TProd& pr = n.det.GetItem(i)->prod;
      valores << (relaciona ? associacoes.value(i).value(0).Texto(0).trimmed()
                            : (BuscaPorEan(P.Opcoes.Busca) ? pr.cEAN : pr.cProd));
    }
    QHash<int, QList<QStringList>> produtos;
    {
      QList<QVariantList> v;
      for (int i = 0; i < total; ++i) v << QVariantList{i, valores[i]};
      ParametrosSql pp{{QStringLiteral("e"), empresa}};
      const QString x = nfeassocia::TabelaDeValores(v, {QStringLiteral("i"), QStringLiteral("v")}, pp);
      for (const QStringList& l : esql::Linhas(
               rede,
               x + QStringLiteral("select x.i,p.recno,p.codigo,p.codigofornecedor,p.descricao,p.unidade,p.detalhada from "
                                  "x join estoque p on p.empresa=:e and p.%1=x.v order by x.i,p.recno")
                       .arg(col),
               pp))
        produtos[l.value(0).toInt()] << l.mid(1);
    }
    for (int i = 0; i < total; ++i) {
      const TDetCollectionItem& d = *n.det.GetItem(i);
      ItemCompra it;
      it.Posicao = i + 1;
      it.Det = &d;
      const QString& valor = valores[i];
      if (relaciona) {
        const nfce::LinhaSelect linhaAssociacao = associacoes.value(i).value(0);
        const QStringList& a = linhaAssociacao.Textos;
        it.Cst = a.value(1);
        it.Cfop = a.value(2);
        it.PrecoVendaAssoc = linhaAssociacao.Numero(4);
        it.CstPis = a.value(5);
        it.CstCofins = a.value(6);
        it.Ncm = a.value(7);
        if (const double relacionada = linhaAssociacao.Numero(3); relacionada > 0) {
          it.QtdeRelacionada = relacionada;
          it.Unidade = a.value(8);
        }
        if (valor.isEmpty())
          return QStringLiteral(", o item ") + QString::number(it.Posicao) + QStringLiteral(" [ ") + d.prod.cProd +
                 QStringLiteral(" ] não tem código de estoque na lista de relacionamento, relacione todos os itens "
                                "antes de capturar o XML de compra, Verifique.");
      }
      // A barcode search finds no product for an item without a barcode: its
      // "SEM GTIN" (or nothing) would match whatever product has none.
      if (!relaciona && BuscaPorEan(P.Opcoes.Busca) && nfeassocia::SemGtin(valor))
        return QStringLiteral(", o item ") + QString::number(it.Posicao) + QStringLiteral(" [ ") + d.prod.cProd +
               QStringLiteral(" ] não traz código de barras (cEAN [ ") + valor.trimmed() +
               QStringLiteral(" ]) para ser procurado no cadastro de estoque, capture a nota por outra forma de "
                              "busca, Verifique.");
      const QStringList pr = produtos.value(i).value(0);
      if (pr.isEmpty())
        return QStringLiteral(", não foi encontrado ") + col + QStringLiteral(" [ ") + valor +
               QStringLiteral(" ] no cadastro de estoque será necessário cadastrar todos os códigos dos produtos "
                              "constantes nessa nota antes de capturar o XML de compra, Verifique.");
      it.Recno = pr.value(0);
      it.Codigo = pr.value(1);
      it.CodigoFornecedor = pr.value(2).trimmed().toUpper() == u"SEM GTIN" ? QString() : pr.value(2);
      it.Descricao = pr.value(3);
      if (it.Unidade.isEmpty()) it.Unidade = pr.value(4);
      if (P.Opcoes.UsarDetalhadaExistente) {
        it.Detalhada = pr.value(5);
      } else {
        for (const QString& t : {d.infAdProd, d.prod.xProd, pr.value(5)})
          if (!t.trimmed().isEmpty()) {
            it.Detalhada = RetiraCaracteresSql(t.trimmed());
            break;
          }
      }
      itens.push_back(it);
    }
    return QString();
  };
  if (!relaciona || associaAntes) {
    if (const QString recusa = montaItens(); !recusa.isEmpty()) {
      avisoEntrada(S, recusa);
      return paraEm(QStringLiteral("EdNomeXml"));
    }
  }

  const QString crt = esql::Valor(rede,
                                  QStringLiteral("select configfiscal.crt from configfiscal inner join empresa on "
                                                 "empresa.recno=configfiscal.id_empresa and empresa.descricao=:e"),
                                  {{QStringLiteral("e"), empresa}});
  const bool mudaValor = ConfigRedeAtiva(QStringLiteral("compramudavalor"), QString(), rede);
  const bool atualizaNcm = ConfigRedeAtiva(QStringLiteral("xmlatualizencm"), QString(), rede);
  const double divisorMva = P.Opcoes.DividirMVA ? 100.0 : 1.0;

  // The payables are asked for before the posting, so that they commit with it.
  const int duplicatas = n.cobr.dup.Count();
  const bool financeiro = duplicatas > 0 && Q.IncluirFinanceiro && Q.IncluirFinanceiro();
  // A duplicate without its due date would be a payable due on the date's zero
  // (30/12/1899): the payables asked for are refused before anything is written.
  if (financeiro)
    for (int i = 0; i < duplicatas; ++i)
      if (const TDupCollectionItem& dup = *n.cobr.dup.GetItem(i); !(dup.dVenc > 0)) {
        avisoEntrada(S,
                     QStringLiteral(", a duplicata %1 [ %2 ] da nota não traz a data de vencimento: o financeiro não "
                                    "pode ser incluído com ela, nada foi gravado! Capture a nota sem o financeiro e "
                                    "lance as contas à pagar em seguida.")
                         .arg(i + 1)
                         .arg(dup.nDup),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return paraEm(QStringLiteral("EdNomeXml"));
      }

  QString numero;
  QString fantasiaAtual;  // the supplier's name read again in the posting
  std::vector<QString> recnosItens;
  ProgressoCaptura progresso(int(itens.empty() ? n.det.Count() : int(itens.size())));
  try {
  ExecutaLancamento(
      [&] {
        numero.clear();
        recnosItens.clear();
        // The supplier found before the questions, its row read again locked:
        // renamed at another workstation meanwhile, its new name is the
        // purchase's (a rename after this waits and carries it to the
        // purchase); deleted or given another document, the purchase would
        // name no supplier, and is refused. Held before the products, as a
        // rename holds the supplier and then the products naming it.
        if (!fornecedorNovo) {
          const QStringList agora = esql::Linha(
              rede,
              QStringLiteral("select fantasia,coalesce(%1,'') from fornec where recno=:r lock in share mode")
                  .arg(colunaFornec),
              {{QStringLiteral("r"), achado.value(1)}});
          if (agora.isEmpty() || SoNumeros(agora.value(1)) != digitosFornec)
            throw RecusaItemCompra{QStringLiteral(", o fornecedor [") + fantasiaDaNota +
                                   QStringLiteral("] desta nota foi excluído ou teve o documento alterado em outra "
                                                  "estação depois que a nota foi lida: nada foi gravado, capture o "
                                                  "XML de novo !!!")};
          fantasiaAtual = agora.value(0);
        }
        // A new supplier, looked for again locked (registered meanwhile by
        // another workstation, that row is the supplier) and its name checked
        // again, before the products too: a rename at another workstation holds
        // the supplier rows and then the products naming them.
        const QStringList registrado = fornecedorNovo ? fornecedorCadastrado(true) : QStringList();
        if (fornecedorNovo && registrado.isEmpty())
          if (const QString recusa = nomeDeOutroFornecedor(true); !recusa.isEmpty()) throw RecusaItemCompra{recusa};
        if (relaciona) {
          // Without the window the note's rows are made here, with the purchase.
          if (!associaAntes) nfeassocia::PreparaAssociacao(rede, n, fa, oa);
          limpaSemCodigo();
          if (!associaAntes)
            if (const QString recusa = montaItens(); !recusa.isEmpty()) throw RecusaItemCompra{recusa};
        }
        // The items' products, held: one another workstation deleted or gave
        // another code since they were found (while the payables were asked
        // for) would take its line with no balance moved.
        {
          QStringList codigos;
          for (const ItemCompra& it : itens) codigos << it.Codigo;
          const QStringList mudados = TravaProdutosDaEmpresa(codigos, empresa, rede);
          for (const ItemCompra& it : itens)
            if (mudados.contains(it.Codigo))
              throw RecusaItemCompra{QStringLiteral(", o produto [") + it.Codigo + QStringLiteral("] do item ") +
                                     QString::number(it.Posicao) +
                                     QStringLiteral(" da nota foi excluído ou teve o código alterado em outra estação "
                                                    "depois que a nota foi lida: nada foi gravado, capture o XML de "
                                                    "novo !!!")};
        }
        QString erroNumero;
        numero = ProximoNumero(SorteioDaSessao(S.Base), empresa, QStringLiteral("CP"), QStringLiteral("Venda"),
                               &erroNumero);
        if (numero.isEmpty())
          throw EKvErro(QStringLiteral("Não foi possível sortear o número da compra: ") + erroNumero);

        fantasia = fornecedorNovo ? fantasiaDaNota : fantasiaAtual;
        if (!registrado.isEmpty()) fantasia = registrado.value(0);
        if (fornecedorNovo && registrado.isEmpty()) {
          QString erroCodigo;
          const qint64 idFornecedor =
              ProximoCodigo(rede, QStringLiteral("fornec"), QStringLiteral("id_fornecedor"), &erroCodigo);
          const qint64 participante = ProximoCodigoParticipante(rede);
          if (idFornecedor <= 0 || participante <= 0)
            throw EKvErro(QStringLiteral("Não foi possível numerar o fornecedor novo. ") + erroCodigo);
          esql::Executa(
              rede,
              QStringLiteral("insert into fornec (empresa,nome,fantasia,%1,inscricaoestadual,fonecomercial,cep,endereco,"
                             "numero,bairro,cidade,uf,codigoparticipante,id_fornecedor,pais) values (:empresa,:nome,"
                             ":fantasia,:doc,:ie,:fone,:cep,:endereco,:numero,:bairro,:cidade,:uf,:participante,:id,"
                             ":pais)")
                  .arg(colunaFornec),
              {{QStringLiteral("empresa"), empresa},
               {QStringLiteral("nome"), nomeFornec},
               {QStringLiteral("fantasia"), fantasia},
               {QStringLiteral("doc"), docFormatado},
               {QStringLiteral("ie"), ieFornec},
               {QStringLiteral("fone"), endFornec.fone},
               {QStringLiteral("cep"), endFornec.CEP > 0 ? QStringLiteral("%1").arg(endFornec.CEP, 8, 10, QChar(u'0'))
                                                                    .insert(5, u'-')
                                                              : QString()},
               {QStringLiteral("endereco"), endFornec.xLgr},
               {QStringLiteral("numero"), endFornec.nro},
               {QStringLiteral("bairro"), endFornec.xBairro.left(30).trimmed()},
               {QStringLiteral("cidade"), endFornec.xMun},
               {QStringLiteral("uf"), endFornec.UF},
               {QStringLiteral("participante"), participante},
               {QStringLiteral("id"), idFornecedor},
               {QStringLiteral("pais"), endFornec.xPais}});
        }

        const TICMSTot& t = n.total.ICMSTot;
        esql::Executa(
            rede,
            QStringLiteral("insert into venda (empresa,numero,maquina,serie,tipo,data,cliente,descontototal,valorbcicms,"
                           "valoricms,valorbcicmsst,valoricmsst,importacao,acrescimototal,frete,total,observacao,"
                           "operador,nf,emissao,modelo,danfe) values (:empresa,:numero,:maquina,:serie,'2',curdate(),"
                           ":cliente,null,:vbc,:vicms,:vbcst,:vst,:vii,:voutro,:vfrete,:vnf,:obs,:operador,:nf,:emissao,"
                           "'55',:danfe)"),
            {{QStringLiteral("empresa"), empresa},
             {QStringLiteral("numero"), numero},
             {QStringLiteral("maquina"), S.Base.Maquina},
             {QStringLiteral("serie"), QString::number(n.ide.serie)},
             {QStringLiteral("cliente"), fantasia},
             {QStringLiteral("vbc"), double(t.vBC)},
             {QStringLiteral("vicms"), double(t.vICMS)},
             {QStringLiteral("vbcst"), double(t.vBCST)},
             {QStringLiteral("vst"), double(t.vST)},
             {QStringLiteral("vii"), double(t.vII)},
             {QStringLiteral("voutro"), double(t.vOutro)},
             {QStringLiteral("vfrete"), double(t.vFrete)},
             {QStringLiteral("vnf"), double(t.vNF)},
             {QStringLiteral("obs"), RetiraCaracteresSql(n.infAdic.infCpl + QStringLiteral("  ") + n.infAdic.infAdFisco)},
             {QStringLiteral("operador"), S.Apelido()},
             {QStringLiteral("nf"), QStringLiteral("%1").arg(n.ide.nNF, 6, 10, QChar(u'0'))},
             {QStringLiteral("emissao"), DeTDateTime(n.ide.dhEmi).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
             {QStringLiteral("danfe"), nota.Chave}});

        // The CEST of each NCM and the rule of each CFOP and situation, read
        // once for the note (a CEST lookup that mended the table's dotted codes
        // is read again, as the next item would).
        QHash<QString, QString> cests;
        const auto cestDoNcm = [&](const QString& ncm) {
          if (const auto c = cests.constFind(ncm); c != cests.constEnd()) return *c;
          bool corrigiu = false;
          const QString cest = CestPorNcm(rede, ncm, &corrigiu);
          if (!corrigiu) cests.insert(ncm, cest);
          return cest;
        };
        QHash<QString, QStringList> regras;
        const auto regraDoItem = [&](const QString& cfop, const QString& st) {
          const QString chave = cfop + QChar(0) + st;
          if (const auto r = regras.constFind(chave); r != regras.constEnd()) return *r;
          const QStringList r = esql::Linha(
              rede,
              QStringLiteral("select sittribcadastro,cfopcadastrosaida from tabelarelacaoxmlentrada where crt=:crt and "
                             "cfopxml=:cfop and sittribxml=:st limit 1"),
              {{QStringLiteral("crt"), crt}, {QStringLiteral("cfop"), cfop}, {QStringLiteral("st"), st}});
          regras.insert(chave, r);
          return r;
        };
        // The items' date (the server's, read once) and the reads they share.
        const QString hoje = AgoraServidor().DataTexto;
        LeiturasDoDocumento leituras;
        QList<DadosItemMovimento> dadosDosItens;
        QList<QPair<QString, ParametrosSql>> atualizacoesProdutos;  // each item's columns of its product
        QList<QVariantList> valoresDosItens;
        QString ultimaCfop;
        for (const ItemCompra& it : itens) {
          const TDetCollectionItem& d = *it.Det;
          const QVariant recno = it.Recno;
          // The product's data from the note, in one statement: the association's
          // sale price and tax codes (those only where the product has none), the
          // purchase price and date, the NCM, and the company regime's rule.
          QStringList partes;
          ParametrosSql pe{{QStringLiteral("r"), recno}};
          // The nature of an entry: the association's, or the entry for the
          // supplier's CFOP (never the product's own, which is a sale's).
          const QString natureza = relaciona ? it.Cfop : nfeassocia::CfopDeEntrada(d.prod.CFOP);
          ultimaCfop = natureza;
          if (relaciona) {
            const double pv = it.PrecoVendaAssoc;
            if (pv > 0) {
              partes << QStringLiteral("precovenda=:pv");
              pe << ParametroSql{QStringLiteral("pv"), pv};
            }
            if (!it.CstPis.trimmed().isEmpty()) {
              partes << QStringLiteral("piscst=if(piscst='' or piscst is null,:pis,piscst)");
              pe << ParametroSql{QStringLiteral("pis"), it.CstPis};
            }
            if (!it.CstCofins.trimmed().isEmpty()) {
              partes << QStringLiteral("cofcst=if(cofcst='' or cofcst is null,:cofins,cofcst)");
              pe << ParametroSql{QStringLiteral("cofins"), it.CstCofins};
            }
            const QString cest = cestDoNcm(it.Ncm);
            if (!cest.isEmpty()) {
              partes << QStringLiteral("cest=if(cest='' or cest is null,:cest,cest)");
              pe << ParametroSql{QStringLiteral("cest"), cest};
            }
          }
          const double relacionada = it.QtdeRelacionada;
          if (mudaValor) {
            partes << QStringLiteral("precocompra=:pc");
            pe << ParametroSql{QStringLiteral("pc"),
                               relacionada > 0 ? TruncaCasas(d.prod.vUnCom / relacionada, 3) : d.prod.vUnCom};
          }
          partes << QStringLiteral("Validade=curdate()");
          if (atualizaNcm && !d.prod.NCM.trimmed().isEmpty()) {
            partes << QStringLiteral("ncm=:ncm");
            pe << ParametroSql{QStringLiteral("ncm"), d.prod.NCM.trimmed()};
          }
          const QStringList regra = regraDoItem(d.prod.CFOP, it.Cst);
          if (!regra.isEmpty()) {
            if (!regra.value(1).trimmed().isEmpty()) {
              partes << QStringLiteral("natureza=:nat");
              pe << ParametroSql{QStringLiteral("nat"), regra.value(1)};
            }
            if (!regra.value(0).trimmed().isEmpty()) {
              partes << QStringLiteral("tributaria=:trib");
              pe << ParametroSql{QStringLiteral("trib"), regra.value(0)};
              if (CstSomaIcms(regra.value(0))) partes << QStringLiteral("CobrarIcms='T'");
            }
          }
          atualizacoesProdutos << qMakePair(partes.join(u','), pe);

          const double qCom = double(d.prod.qCom);
          double vlDesconto = 0, desconto = 0;
          if (d.prod.vDesc > Currency() && qCom > 0) {
            vlDesconto = ArredondaDuasCasas(double(d.prod.vDesc) / qCom);
            desconto = d.prod.vUnCom > 0 ? vlDesconto * 100 / d.prod.vUnCom : 0;
          }
          const TICMS& icms = d.imposto.ICMS;
          DadosItemMovimento di;
          di.Tabela = QStringLiteral("vendadet");
          di.MovimentaEstoque = QStringLiteral("S");
          di.Empresa = empresa;
          di.Numero = numero;
          di.Maquina = S.Base.Maquina;
          di.Codigo = it.Codigo;
          di.Tipo = QStringLiteral("2");
          di.Descricao = it.Descricao;
          di.CodigoFornecedor = it.CodigoFornecedor;
          di.Detalhada = it.Detalhada;
          di.PrecoVenda = d.prod.vUnCom;
          di.Total = d.prod.vProd;
          di.Qtde = double(d.prod.qCom);
          di.Icms = double(icms.pICMS);
          di.ReducaoBase = double(icms.pRedBC);
          di.ReducaoIcmsSubstituicao = double(icms.pRedBCST);
          di.IcmsSubstituicao = double(icms.pICMSST);
          di.Mva = double(icms.pMVAST) / divisorMva;
          di.Ipi = double(d.imposto.IPI.pIPI);
          di.VlIpi = d.imposto.IPI.vIPI;
          di.VlDesconto = vlDesconto;
          di.Desconto = desconto;
          di.SitTrib = relaciona && !it.Cst.trimmed().isEmpty() ? it.Cst : situacaoItem(icms);
          di.Natureza = natureza;
          di.Unidade = it.Unidade;
          if (relacionada > 0) di.QtdeRelacionada = relacionada;
          di.Data = hoje;
          dadosDosItens << di;
          valoresDosItens << QVariantList{QVariant(), positivoOuNulo(d.prod.vFrete), positivoOuNulo(icms.vBC),
                                          positivoOuNulo(icms.vICMS), positivoOuNulo(icms.vBCST),
                                          positivoOuNulo(icms.vICMSST)};
          progresso.passo();
          if (Q.Progresso) Q.Progresso(int(dadosDosItens.size()) / 2, int(itens.size()));
        }
        // The products' columns, the items alike in one statement a hundred at a
        // time (a product named twice by the note: item by item, in order).
        nfeassocia::AtualizaPorRecno(rede, QStringLiteral("estoque"), atualizacoesProdutos);
        // The note's items written together, with their taxes and balances.
        QStringList recnosGravados;
        int recusado = -1;
        if (kv::teste::passoAPassoCompra()) {
          for (qsizetype k = 0; k < dadosDosItens.size() && recusado < 0; ++k) {
            QString recnoItem;
            IncluiItemMovimento(dadosDosItens[k], recnoItem);
            if (recnoItem.isEmpty()) recusado = int(k);
            recnosGravados << recnoItem;
          }
        } else {
          recusado = IncluiItensMovimento(dadosDosItens, recnosGravados, &leituras);
        }
        for (size_t k = 0; k < itens.size(); ++k) {
          const QString recnoItem = recnosGravados.value(qsizetype(k));
          if (int(k) == recusado || recnoItem.isEmpty())
            throw EKvErro(QStringLiteral("O item ") + QString::number(itens[k].Posicao) + QStringLiteral(" [") +
                          itens[k].Codigo + QStringLiteral("] não pôde ser incluído no movimento."));
          recnosItens.push_back(recnoItem);
          valoresDosItens[qsizetype(k)][0] = recnoItem.toLongLong();
        }
        if (Q.Progresso) Q.Progresso(int(itens.size()), int(itens.size()));
        // Each item's freight and ICMS values (null where the note has none), a
        // hundred items to a statement.
        const qsizetype porValores = kv::teste::passoAPassoCompra() ? 1 : 100;
        for (qsizetype k = 0; k < valoresDosItens.size(); k += porValores) {
          ParametrosSql pv;
          const QString valores = LinhasDeValores(
              valoresDosItens.mid(k, porValores),
              {QStringLiteral("r"), QStringLiteral("f"), QStringLiteral("b"), QStringLiteral("i"), QStringLiteral("bs"),
               QStringLiteral("st")},
              pv);
          esql::Executa(rede,
                        QStringLiteral("update vendadet v join (") + valores +
                            QStringLiteral(") x on v.recno=x.r set v.valorfrete=x.f,v.valorbcicms=x.b,v.valoricms=x.i,"
                                           "v.valorbcicmsst=x.bs,v.valoricmsst=x.st"),
                        pv);
        }
        esql::Executa(rede, QStringLiteral("update venda set natureza=:n where empresa=:e and numero=:num"),
                      {{QStringLiteral("n"), ultimaCfop}, {QStringLiteral("e"), empresa}, {QStringLiteral("num"), numero}});
        AtualizaCustoCompra(empresa, numero, S.Base.Maquina, QString());

        if (financeiro) {
          const QString nf = QStringLiteral("%1").arg(n.ide.nNF, 6, 10, QChar(u'0'));
          for (int i = 0; i < duplicatas; ++i) {
            const TDupCollectionItem& dup = *n.cobr.dup.GetItem(i);
            const QString pos = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
            esql::Executa(
                rede,
                QStringLiteral("insert into recpag (tipo,custosecundario,custoprincipal,maquina,empresa,documento,cliente,"
                               "datadocumento,datavencimento,valorprevisto,tipolancamento,nf,historico,operador,"
                               "conciliado) values ('1',:cs,:cp,:maquina,:empresa,:doc,:cliente,curdate(),:venc,:valor,"
                               "'NORMAL',:nf,:hist,:operador,'NÃO')"),
                {{QStringLiteral("cs"), S.Config.CompraCustoSecundario},
                 {QStringLiteral("cp"), S.Config.CompraCustoPrincipal},
                 {QStringLiteral("maquina"), S.Base.Maquina},
                 {QStringLiteral("empresa"), empresa},
                 {QStringLiteral("doc"), QString(numero + QStringLiteral("-F") + pos)},
                 {QStringLiteral("cliente"), fantasia},
                 {QStringLiteral("venc"), dataSqlEntrada(dup.dVenc)},
                 {QStringLiteral("valor"), double(dup.vDup)},
                 {QStringLiteral("nf"), nf},
                 {QStringLiteral("hist"), QString(QStringLiteral("Pag. Pré, Prestação ") + pos + u'/' +
                                                      QStringLiteral("%1").arg(duplicatas, 2, 10, QChar(u'0')) +
                                                      QStringLiteral(" Ref.: ") + numero +
                                                      QStringLiteral(" Associado a NFe: ") + nota.Id)},
                 {QStringLiteral("operador"), S.Apelido()}});
          }
        }
      },
      rede);
  } catch (const RecusaItemCompra& r) {
    avisoEntrada(S, r.Texto);
    return paraEm(QStringLiteral("EdNomeXml"));
  } catch (const EAbort&) {
    return paraEm(QStringLiteral("EdNomeXml"));
  } catch (const std::exception& e) {
    // Nothing of the purchase was kept: the posting is one transaction.
    const QString erro = QString::fromUtf8(e.what());
    GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
             QStringLiteral("Captura desfeita, nada foi gravado. Chave: ") + nota.Chave + QStringLiteral("\n") + erro);
    avisoEntrada(S, QStringLiteral(", não foi possível lançar a compra, nada foi gravado: ") + erro,
                 QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return paraEm(QStringLiteral("EdNomeXml"));
  }

  // The progress window stays above every window: it goes before the grids
  // are distributed, so that their windows are not covered.
  progresso.fecha();

  // The size/colour grids after the commit, each distribution its own; the
  // gridded products of the note read at once.
  QSet<QString> gradeados;
  if (!itens.empty()) {
    QList<QVariantList> v;
    for (size_t i = 0; i < itens.size(); ++i) v << QVariantList{int(i), itens[i].Recno.toLongLong()};
    ParametrosSql pg;
    const QString x = nfeassocia::TabelaDeValores(v, {QStringLiteral("i"), QStringLiteral("r")}, pg);
    for (const QStringList& l :
         esql::Linhas(rede, x + QStringLiteral("select distinct x.i from x where exists (select 1 from grade g where "
                                               "g.id_estoque=x.r)"),
                      pg))
      gradeados.insert(l.value(0));
  }
  for (size_t i = 0; i < itens.size() && i < recnosItens.size(); ++i) {
    const ItemCompra& it = itens[i];
    if (!gradeados.contains(QString::number(i))) continue;
    // The cells hold the units the line moves: two boxes of 12 are 24 units.
    const double unidades = double(it.Det->prod.qCom) * (it.QtdeRelacionada > 0 ? it.QtdeRelacionada : 1);
    for (;;) {
      if (Q.DistribuiGrade && Q.DistribuiGrade(recnosItens[i], it.Codigo, empresa, numero, unidades)) break;
      if (Q.VoltarGrade && Q.VoltarGrade()) continue;
      GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
               QStringLiteral("o usuário não continuou com o lançamento da grade, optou em editar o item no movimento "
                              "para completar os dados da grade:\n\rEmpresa: ") +
                   empresa + QStringLiteral(" Número do movimento: ") + numero + QStringLiteral("  Código: ") +
                   it.Codigo + QStringLiteral("  Descrição: ") + it.Descricao +
                   QStringLiteral("\n\rChave da nota de entrada: ") + nota.Chave);
      avisoEntrada(S, QStringLiteral(", foi registrado no log o seu comprometimento de completar o lançamento, "
                                     "editando o item para completar os dados da grade !!! Tecle (Enter)"));
      break;
    }
  }

  ResultadoCompraXml r;
  r.Feito = true;
  r.Numero = numero;
  avisoEntrada(S, QStringLiteral(", Arquivo XML incluido no movimento de estoque/Compra com o número [") + numero +
                      QStringLiteral("]!"),
               QStringLiteral("Sucesso"));
  return r;
}

}  // namespace nfeentrada

// ---- download by access key ----------------------------------------------------------

#include <QDir>

#include "fiscal/dfe/KvNFe.h"
#include "fiscal/dfe/KvNFeConfiguracoes.h"
#include "fiscal/dfe/KvNFeNotasFiscais.h"
#include "fiscal/dfe/KvNFeWebServices.h"
#include "fiscal/dfe/dfeRetDistDFeInt.h"
#include "fiscal/nfce/CertificadoDigitalRegras.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfe/DanfeNFe.h"
#include "fiscal/nfe/NfeFluxo.h"
#include "platform/KvArquivos.h"

namespace nfeentrada {

void ConfiguraComponenteCaptura(TKvNFe& comp, const QString& empresa, const QString& chave, TZConnection* rede) {
  TConfiguracoesNFe* cfg = comp.Configuracoes();
  cfg->Geral()->VersaoDF = ve400;
  cfg->Geral()->SetModeloDF(chave.mid(20, 2) == u"65" ? moNFCe : moNFe);
  cfg->Arquivos()->SetPathSchemas(CaminhoPrograma(QStringLiteral("\\Schemas\\ve400")));
  const QString pasta = CaminhoPrograma(QStringLiteral("\\nfe"));
  QDir().mkpath(pasta);
  cfg->Arquivos()->PathNFe = pasta;
  cfg->Arquivos()->PathEvento = pasta;
  cfg->Arquivos()->PathInu = pasta;
  cfg->Arquivos()->SetPathSalvar(pasta);
  if (!ImplantacaoNFCe.ServicosNFCe.isEmpty()) cfg->Arquivos()->SetIniServicos(ImplantacaoNFCe.ServicosNFCe);
  if (!ImplantacaoNFCe.ArquivoCANFCe.isEmpty()) cfg->WebServices()->SetArquivoCA(ImplantacaoNFCe.ArquivoCANFCe);
  cfg->WebServices()->CarregarServicos();
  comp.CarregarTabelaServicos(false);
  certificado::CarregarConfiguracaoNFe(empresa, comp, rede);
  if (auto* danfe = dynamic_cast<TKvNFeDANFeRL*>(comp.DANFE)) {
    const nfetela::CasasDanfe casas = nfetela::CasasDanfeDaEmpresa(empresa);
    danfe->Opcoes.CasasQtde = casas.Qtde;
    danfe->Opcoes.CasasVenda = casas.Venda;
  }
}

namespace {

// The exchange's state in the alert panel while a note is fetched: idle hides
// it, the states it names show their text, any other leaves it as it is; each
// change lets the screen catch up.
void mostraEstadoCaptura(int estado) {
  static const char* const textos[] = {"",
                                       "Verificando Status do servico...",
                                       "Enviando dados da NFe...",
                                       "Recebendo dados da NFe...",
                                       "Consultando NFe...",
                                       "Enviando cancelamento de NFe...",
                                       "Enviando pedido de Inutilização...",
                                       "Consultando Recibo de Lote..."};
  if (estado >= 0 && estado < int(std::size(textos))) MostraAlerta(QString::fromUtf8(textos[estado]));
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

QString BaixaXmlPorChave(const SessaoMovimento& S, const QString& empresa, const QString& chaveDigitada) {
  TZConnection* rede = S.Base.Rede;
  const QString chave = SoNumeros(chaveDigitada);
  if (chave.size() != 44) {
    MostraMensagem(QStringLiteral("A chave de acesso deve ter 44 dígitos!"), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clBlack, 0, 0);
    return QString();
  }
  TKvNFe comp;
  comp.OnStatusChange = [&comp] { mostraEstadoCaptura(comp.Status()); };
  // However the exchange ends, no state is left on the screen.
  struct SemEstado {
    TKvNFe& c;
    ~SemEstado() {
      c.OnStatusChange = {};
      if (c.Status() != 0) MostraAlerta(QString());
    }
  } semEstado{comp};
  QString cStat;
  try {
    ConfiguraComponenteCaptura(comp, empresa, chave, rede);
    // Without the company's certificate the authority hands nothing over: said
    // as such, and nobody is called.
    if (!comp.Configuracoes()->Certificados()->Definido()) {
      MostraMensagem(nfce::AvisoSemCertificado(S.Base.Apelido(), empresa), QStringLiteral("Atenção"),
                     QStringLiteral("OK"), 0, clBlack, 0, 0);
      return QString();
    }
    const QString cnpj = SoNumeros(esql::Valor(rede, QStringLiteral("select cnpj from empresa where descricao=:e limit 1"),
                                               {{QStringLiteral("e"), empresa}}));
    TDistribuicaoDFe& d = *comp.WebServices().DistribuicaoDFe;
    comp.DistribuicaoDFe(comp.Configuracoes()->WebServices()->UFCodigo(), cnpj, QString(), QString(), chave);
    const TRetDistDFeInt& ret = *d.retDistDFeInt;
    cStat = QString::number(ret.cStat);
    if (ret.cStat == 137) {
      MostraMensagem(QStringLiteral("Retorno: ") + cStat + QStringLiteral(" - ") + ret.xMotivo +
                         QStringLiteral(". Não foi possível fazer o download da nota!"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
      return QString();
    }
    // Why a note of the key the service handed over was not taken (empty: none came).
    QString recusada;
    for (int i = 0; i < ret.docZip.Count(); ++i) {
      const TdocZipCollectionItem& doc = *ret.docZip.Items(i);
      if (doc.schema != schprocNFe || !doc.XML.contains(chave)) continue;
      // Only the processed note of this very key, signed by its issuer, is kept.
      const NotaFornecedor lida = LeNotaFornecedor(doc.XML.toUtf8(), CadeiaCertificados());
      if (!lida.Aceita() || lida.Chave != chave) {
        recusada = !lida.Aceita() ? lida.Erro
                                  : QStringLiteral("a nota entregue é da chave [%1].").arg(lida.Chave);
        GravaLog(AutorLogDaSessao(S.Base), QStringLiteral("Captura XML"),
                 QStringLiteral("XML baixado recusado, chave ") + chave + QStringLiteral("\n") + recusada);
        continue;
      }
      QDir().mkpath(PastaXmlCompra());
      // Named after the note's infNFe Id, the key with its "NFe" prefix.
      const QString arquivo = PastaXmlCompra() + QStringLiteral("/NFe") + chave + QStringLiteral(".xml");
      // Put in place whole: the entry reads it next, and a cut file is no note.
      if (const QString falha = FalhaAoGravarArquivo(arquivo, doc.XML.toUtf8()); !falha.isEmpty()) throw EKvErro(falha);
      return arquivo;
    }
    // The service did deliver the note: the user is told why it was not taken,
    // not sent to manifest it.
    if (!recusada.isEmpty()) {
      MostraMensagem(QStringLiteral("O XML da nota de chave [") + chave + QStringLiteral("] foi baixado, mas foi recusado: ") +
                         recusada,
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
      return QString();
    }
    MostraMensagem(QStringLiteral("O retorno foi [") + ret.xMotivo +
                       QStringLiteral("] mais não foi possível fazer o download da nota. Um dos motivos para isso "
                                      "ocorrer é a falta de manifesto, realize a dessa nota caso não tenha feito e "
                                      "volte a tentar!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  } catch (const std::exception& e) {
    MostraMensagem(QStringLiteral("Erro ao tentar iniciar o download: \n\r") + QString::fromUtf8(e.what()) +
                       QStringLiteral("\n\r - cStat: ") + cStat,
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0);
  }
  return QString();
}

}  // namespace nfeentrada
