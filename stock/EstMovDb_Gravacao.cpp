// Posting a document's header: the checks in their order, the questions, the
// number drawn, then the row and what follows from it (the receivables of a new
// client, company or fiscal number, the till rows of a new seller, the items'
// date, a purchase's costs) written in one transaction; the list is then read
// again on the written row.
#include <QDate>
#include <cmath>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"
#include "common/core/EntradasDoDocumento.h"

namespace gravmov {

using T = TipoMovimento;

bool umDosTipos(T Tipo, std::initializer_list<T> Tipos) {
  for (const T t : Tipos)
    if (t == Tipo) return true;
  return false;
}

// The documents whose "client" is a supplier, and those of a customer.
bool documentoDeFornecedor(T t) {
  return umDosTipos(t, {T::Compra, T::FreteRemessa, T::CompraConsignada, T::EntradaInterna, T::PedidoFornecedor});
}
bool documentoDeCliente(T t) {
  return umDosTipos(t, {T::Venda, T::Locacao, T::VendaConsignada, T::SaidaInterna, T::Perdas, T::Orcamento,
                        T::PrePedido, T::OrdemServico, T::PedidoCliente});
}

bool codigoEmMov(const QString& Codigo, const char* Codigos) {
  return Codigo.size() == 1 && QString::fromLatin1(Codigos).contains(Codigo);
}


}  // namespace gravmov

namespace estmovdb {

namespace {
// A field's value as a bound parameter (NULL for a null field).
QVariant valorGravadoMov(const TField* f) { return f->IsNull() ? QVariant() : f->Value(); }
bool colunaGravada(const TField* f) {
  return !f->Calculated() && f->FieldName().compare(QLatin1String("recno"), Qt::CaseInsensitive) != 0;
}
}  // namespace

qint64 InsereDoDataSet(TZConnection* Conexao, const QString& Tabela, const TDataSet& Dados) {
  QStringList colunas, marcas;
  ParametrosSql p;
  for (const TField* f : Dados.FieldList()) {
    if (!colunaGravada(f)) continue;
    colunas << NomeSqlSeguro(f->FieldName());
    marcas << QStringLiteral(":c%1").arg(p.size());
    p.append({QStringLiteral("c%1").arg(p.size()), valorGravadoMov(f)});
  }
  ExecutaSqlLancamento(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + colunas.join(u',') +
                           QStringLiteral(") values (") + marcas.join(u',') + u')',
                       p, Conexao);
  return LeLinha(Conexao, QStringLiteral("select last_insert_id() r")).Valor("r").toLongLong();
}

ConflitosColunas AtualizaDoDataSet(TZConnection* Conexao, const QString& Tabela, const TDataSet& Dados,
                                   const TDataSet& Gravado, qint64 Recno, const QString& NomeLog,
                                   const AutorLog& Autor, const QHash<QString, QVariant>& Incorporados) {
  const ValoresColunas gravado = ValoresAtuaisDoDataSet(Gravado);
  QStringList atribuicoes, mudancas;
  ParametrosSql p;
  ColunasAlteradas alteradas;
  // What the user changed since the row was read, and only that: a column he
  // left alone keeps what another workstation may have stored meanwhile.
  for (const ColunaAlterada& a : AlteracoesDoDataSet(Dados, {QStringLiteral("recno")}, Incorporados)) {
    const QVariant* g = ValorDaColuna(gravado, a.Nome);
    if (!g || MesmoValorColuna(*g, a.Atual)) continue;  // no column of the table, or stored already
    const TField* f = Dados.FindField(a.Nome);
    atribuicoes << NomeSqlSeguro(a.Nome) + QStringLiteral("=:c%1").arg(p.size());
    p.append({QStringLiteral("c%1").arg(p.size()), valorGravadoMov(f)});
    mudancas << QStringLiteral("Campo [") + a.Nome + QStringLiteral("] (") + Gravado.FindField(a.Nome)->AsString() +
                    QStringLiteral(") ==>  (") + f->AsString() + u')';
    alteradas.append(a);
  }
  if (atribuicoes.isEmpty()) return {};
  p.append({QStringLiteral("recno"), Recno});
  ExecutaSqlLancamento(QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + atribuicoes.join(u',') +
                           QStringLiteral(" where recno=:recno"),
                       p, Conexao);
  mudancas << QStringLiteral("Alteração ") + NomeLog + QStringLiteral(" (Registro=") + QString::number(Recno) + u')';
  GravaLog(Autor, QStringLiteral("Alteração Arquivo"), mudancas.join(QStringLiteral("\r\n")));
  return ConflitosDasAlteracoes(alteradas, gravado);
}

QHash<QString, QVariant> IncorporaDoGravado(TZConnection* Conexao, const QString& Tabela, TDataSet& Dados) {
  const TField* recno = Dados.FindField(QStringLiteral("recno"));
  if (!recno || recno->IsNull()) return {};
  TZQuery gravado(Conexao);
  AbreConsultaParametros(&gravado, Conexao, QStringLiteral("select * from ") + Tabela + QStringLiteral(" where recno=:r"),
                         {{QStringLiteral("r"), recno->AsLargeInt()}});
  // A row gone is told by the posting, which finds it no more.
  if (gravado.IsEmpty()) return {};
  return IncorporaGravado(Dados, ValoresAtuaisDoDataSet(gravado), {QStringLiteral("recno")});
}

}  // namespace estmovdb



void TEstoqueArq::VendaBeforePost(TDataSet*) {
  const bool inclusao = inserindo();
  // What another workstation stored meanwhile in the columns this edit left
  // alone (the fiscal number of an authorised NFC-e, a seller) comes into the
  // row first, so the checks and the computed values work on the row as it
  // will be stored and the save writes only what this user changed.
  IncorporadosCabecalho =
      inclusao ? QHash<QString, QVariant>()
               : estmovdb::IncorporaDoGravado(sessao_.Rede(), NomeSqlSeguro(mov_.Tipo.TabelaMovimento), Venda);
  validaCabecalho();
  gravaCabecalho(inclusao);
}

// Steps 1 to 22: every refusal raises the silent abort with nothing written.
namespace {
// Another open consignment of the customer stored since the header's checks,
// found inside the posting: undone, then told.
struct EConsignacaoPendente {
  estmovdb::LinhaLida Outra;
};
// A check of the header made again inside the posting that no longer passes (the
// customer or the seller the checks found deleted at another workstation, the
// discount over the maximum on the items as stored): undone, then refused.
struct ERecusaNoLancamento {
  QString Texto, Titulo, Coluna;
};
}  // namespace

// Inside the posting: the customer's and the seller's rows the checks found are
// read again under a share lock, so a delete at another workstation that came
// first is seen here, and one that comes later waits for this posting and then
// finds the document naming them (and refuses).
void TEstoqueArq::confereCadastrosNoLancamento() {
  TZConnection* rede = sessao_.Rede();
  const auto existe = [rede](const QString& Tabela, const QString& Coluna, const QString& Valor) {
    return estmovdb::LeLinha(rede,
                             QStringLiteral("select 1 from ") + Tabela + QStringLiteral(" where ") + Coluna +
                                 QStringLiteral("=:v limit 1 lock in share mode"),
                             {{QStringLiteral("v"), Valor}})
        .Achou;
  };
  if (!tabelaClienteConferido_.isEmpty() &&
      !existe(tabelaClienteConferido_, QStringLiteral("fantasia"), texto("cliente")))
    throw ERecusaNoLancamento{QStringLiteral(", cliente não cadastrado, Operacao abortada !!!"), QStringLiteral("Atenção"),
                            QStringLiteral("cliente")};
  const QString vendedor = texto("vendedor");
  if (vendedorConferido_ && !existe(QStringLiteral("vendedor"), QStringLiteral("Nome"), vendedor) &&
      !existe(QStringLiteral("revenda"), QStringLiteral("nome"), vendedor))
    throw ERecusaNoLancamento{QStringLiteral(" funcionário/vendedor não cadastrado !!!"),
                            QStringLiteral("Operação Incorreta !!!"), QStringLiteral("vendedor")};
  if (!naturezaConferida_.isEmpty() && !existe(QStringLiteral("natureza"), QStringLiteral("codigo"), naturezaConferida_))
    throw ERecusaNoLancamento{QStringLiteral(", Natureza da Operação não existe, verifique !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("natureza")};
}

// The customer's other consignment still open (its return not made). Inside
// the posting (Trava) the customer's row is locked first, so that two
// workstations storing a consignment for one customer check one after the
// other, and the consignments are read as stored now.
estmovdb::LinhaLida TEstoqueArq::consignacaoPendente(bool Trava) {
  TZConnection* rede = sessao_.Rede();
  const QString cliente = texto("cliente");
  if (Trava)
    estmovdb::LeLinhas(rede, QStringLiteral("select recno from cliente where fantasia=:c for update"),
                       {{QStringLiteral("c"), cliente}});
  // A new row has no recno yet: every other consignment counts.
  return estmovdb::LeLinha(rede,
                           QStringLiteral("select recno,numero,empresa from venda where tipo='A' and cliente=:c and "
                                          "recno<>:r and (destinatario='' or destinatario is null) limit 1") +
                               (Trava ? QStringLiteral(" for update") : QString()),
                           {{QStringLiteral("c"), cliente},
                            {QStringLiteral("r"), Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt()}});
}

void TEstoqueArq::recusaConsignacaoPendente(const estmovdb::LinhaLida& Outra) {
  if (Outra.Achou)
    recusa(QStringLiteral(" não é possível salvar essa consignação pois existe uma pendente de conclusão [") +
               Outra.Texto("empresa") + u' ' + Outra.Texto("numero") + QStringLiteral("] definido em configuração !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVenda"), QString(), true);
}

void TEstoqueArq::validaCabecalho() {
  using namespace gravmov;
  using estmovdb::LeLinha;
  const T tipo = mov_.Tipo.Tipo;
  const QString codigo = mov_.Tipo.CodigoTipo;
  const bool nuvem = sessao_.Modulo() == QLatin1String(kModuloNuvem);
  TZConnection* rede = sessao_.Rede();
  if (!TestaCFOP()) Abort();
  const QString nf = texto("nf").trimmed();
  const QString modelo = texto("modelo").trimmed();
  if ((codigo == u"2" || codigo == u"7") && Venda.FieldByName(QStringLiteral("modelo"))->Visible() && !nf.isEmpty() &&
      !sessao_.Config.modeloNfe.trimmed().isEmpty() && !sessao_.Config.modeloNfe.contains(modelo))
    recusa(QStringLiteral(" o modelo só pode ser ") + sessao_.Config.modeloNfe +
               QStringLiteral(" você pode definir na configuração o modelos de nota que o sistema deve exigir !!!"),
           QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"), QStringLiteral("modelo"));
  if (texto("danfe").isEmpty() && !nf.isEmpty() && texto("tipoemissaonota") != u"P" && modelo == u"55" &&
      tela_.ControleVisivel(QStringLiteral("PnChaveAcesso")) && (codigo == u"2" || codigo == u"7"))
    recusa(QStringLiteral(", a chave da nota não pode ficar em branco quando o modelo for igual a 55 em compra ou "
                          "devolução pra cliente e emitente de Terceiros !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbChaveAcesso"), QString(), true);
  if (nuvem && texto("serie").isEmpty() && Venda.FieldByName(QStringLiteral("serie"))->Visible() && !nf.isEmpty())
    recusa(QStringLiteral(" série da nota fiscal não pode ficar em branco !!!"), QStringLiteral("Atenção"),
           QStringLiteral("ERRO"), QStringLiteral("DbgVenda"), QStringLiteral("serie"));
  if (mov_.Historico) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(" não é permitido alterar histórico !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Venda.Cancel();
    Abort();
  }
  const qint64 recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  const QString cliente = texto("cliente");
  tabelaClienteConferido_.clear();
  vendedorConferido_ = false;
  naturezaConferida_.clear();
  if (tipo == T::VendaConsignada) {
    if (!sessao_.Config.estmovconsignacaopendente) recusaConsignacaoPendente(consignacaoPendente(false));
    if (Venda.FieldByName(QStringLiteral("dataretorno"))->IsNull() && sessao_.Config.estmovdataretornoobrigatorio)
      recusa(QStringLiteral(" a data de retorno para devolução de produtos em consignação não pode ficar em branco !!!"),
             QStringLiteral("Atenção"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"),
             QStringLiteral("dataretorno"));
  }
  TField* data = Venda.FieldByName(QStringLiteral("data"));
  if (data->IsNull() || !data->Value().toDate().isValid())
    recusa(QStringLiteral(" a data não pode ficar em branco !!!"), QStringLiteral("Atenção"), QStringLiteral("ERRO"),
           QStringLiteral("DbgVenda"), QStringLiteral("data"));
  const int ano = data->Value().toDate().year();
  if (ano < 1950)
    recusa(QStringLiteral(", Ano [") + QString::number(ano) + QStringLiteral("] da data está incorreto !!! "),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("data"));
  const QString empresa = texto("empresa");
  const QString tabela = NomeSqlSeguro(mov_.Tipo.TabelaMovimento);
  const estmovdb::LinhaLida idEmpresa = LeLinha(rede, QStringLiteral("select id_empresa from empresa where descricao=:e"),
                                                {{QStringLiteral("e"), empresa}});
  if (!idEmpresa.Achou)
    recusa(QStringLiteral(", nome da empresa [") + empresa +
               QStringLiteral("] não cadastrado na tabela de grupo de empresas."),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), QStringLiteral("DbgVenda"),
           QStringLiteral("empresa"));
  Venda.FieldByName(QStringLiteral("id_empresa"))->SetValue(idEmpresa.Valor("id_empresa"));
  // One row per number: also a new row that keeps the number an earlier try drew.
  const QString numero = texto("Numero");
  if (!numero.isEmpty() &&
      LeLinha(rede,
              QStringLiteral("select recno from ") + tabela +
                  QStringLiteral(" where empresa=:e and numero=:n and coalesce(maquina,'')=:m and recno<>:r limit 1"),
              {{QStringLiteral("e"), empresa},
               {QStringLiteral("n"), numero},
               {QStringLiteral("m"), texto("maquina")},
               {QStringLiteral("r"), recno}})
          .Achou) {
    MostraMensagem(sessao_.Apelido() +
                       QStringLiteral(", já existe um lançamento com esse número e empresa, impossível duplicar !!!"),
                   QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    Venda.Cancel();
    tela_.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("empresa"));
    Abort();
  }
  if (documentoDeFornecedor(tipo) && cliente.trimmed().isEmpty())
    recusa(QStringLiteral(" o nome do fornecedor não pode ficar em branco !!!"), QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("cliente"));
  const TField* destinatario = Venda.FieldByName(QStringLiteral("destinatario"));
  if (nuvem && destinatario->Visible() && destinatario->DisplayLabel().contains(QLatin1String("F3")) &&
      destinatario->AsString().trimmed().isEmpty())
    recusa(QStringLiteral(" o nome do Cliente Cedente não pode Ficar em Branco !!!"),
           QStringLiteral("Operação Incorreta !!!"), QStringLiteral("OK"), QStringLiteral("DbgVenda"),
           QStringLiteral("destinatario"));
  if (documentoDeCliente(tipo)) {
    if (cliente.trimmed().isEmpty())
      recusa(QStringLiteral(" nome do Cliente não pode ficar em branco !!!"), QStringLiteral("Operação Incorreta !!!"),
             QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("cliente"));
    const auto existe = [&] {
      const ParametrosSql p{{QStringLiteral("c"), cliente}};
      if (tipo == T::Orcamento &&
          LeLinha(rede, QStringLiteral("select recno from clipot where fantasia=:c limit 1"), p).Achou)
        tabelaClienteConferido_ = QStringLiteral("clipot");
      else if (LeLinha(rede, QStringLiteral("select recno from cliente where fantasia=:c limit 1"), p).Achou)
        tabelaClienteConferido_ = QStringLiteral("cliente");
      return !tabelaClienteConferido_.isEmpty();
    };
    if (!existe()) {
      const QString resposta =
          MostraMensagem(sessao_.Apelido() + QStringLiteral(", Cliente [") + cliente +
                             QStringLiteral("] não encontrado. Deseja cadastra-lo "),
                         QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0);
      if (resposta != u"SIM") {
        if (sessao_.Config.clientevendaobrigacadastro)
          recusa(QStringLiteral(", cadastro do cliente é obrigatório, você pode definir na configuração se deve "
                                "continuar sendo obrigatório, porém a operação não pode ser continuada até que você "
                                "realize o cadastro do cliente !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("cliente"));
        GravaLog(AutorLogDaSessao(sessao_.Base), QStringLiteral("Aviso"),
                 QStringLiteral("Foi informado para o usuário que deveria ser cadastrado o cliente [") + cliente +
                     QStringLiteral("] porém ele não fez o cadastro !!!"));
      } else {
        tela_.CadastraCliente(cliente, empresa);
        if (!LeLinha(rede, QStringLiteral("select recno from cliente where fantasia=:c limit 1"),
                     {{QStringLiteral("c"), cliente}})
                 .Achou) {
          Venda.FieldByName(QStringLiteral("cliente"))->SetAsString(QString());
          recusa(QStringLiteral(", cliente não cadastrado, Operacao abortada !!!"), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("cliente"));
        }
        tabelaClienteConferido_ = QStringLiteral("cliente");
      }
    }
  }
  const QString chave = texto("danfe");
  if (!chave.isEmpty()) {
    for (const QChar c : chave)
      if (!c.isDigit())
        recusa(QStringLiteral(", a chave da nota só pode conter números."), QStringLiteral("Atenção"),
               QStringLiteral("OK"), QStringLiteral("DbChaveAcesso"), QString(), true);
    if (chave.size() != 44)
      recusa(QStringLiteral(", a chave da nota tem que ter 44 números."), QStringLiteral("Atenção"), QStringLiteral("OK"),
             QStringLiteral("DbChaveAcesso"), QString(), true);
  }
  const QString vendedor = texto("vendedor");
  if (!vendedor.isEmpty() &&
      !LeLinha(rede,
               QStringLiteral("select 1 from vendedor where Nome=:v union all select 1 from revenda where nome=:v "
                              "limit 1"),
               {{QStringLiteral("v"), vendedor}})
           .Achou)
    recusa(QStringLiteral(" funcionário/vendedor não cadastrado !!!"), QStringLiteral("Operação Incorreta !!!"),
           QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("vendedor"));
  vendedorConferido_ = !vendedor.isEmpty();
  const TField* natureza = Venda.FieldByName(QStringLiteral("natureza"));
  if (natureza->Visible() && !natureza->AsString().trimmed().isEmpty()) {
    if (!LeLinha(rede, QStringLiteral("select recno from natureza where codigo=:n limit 1"),
                 {{QStringLiteral("n"), natureza->AsString().trimmed()}})
             .Achou)
      recusa(QStringLiteral(", Natureza da Operação não existe, verifique !!!"), QStringLiteral("Atenção"),
             QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("natureza"));
    naturezaConferida_ = natureza->AsString().trimmed();
  } else if (codigoEmMov(codigo, "12306") && !nf.isEmpty()) {
    recusa(QStringLiteral(", natureza da operação é obrigatório deve ser preenchido quando tiver nota fiscal associada, "
                          "verifique !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("natureza"));
  }
  if (!nf.isEmpty() && Venda.FieldByName(QStringLiteral("emissao"))->IsNull())
    recusa(QStringLiteral(", esta movimentação tem número de nota fiscal portanto é obrigatório definir a data de "
                          "emissão, verifique !!!"),
           QStringLiteral("Atenção"), QStringLiteral("OK"), QStringLiteral("DbgVenda"), QStringLiteral("emissao"));
  // An issued NF-e or NFC-e of the company with this number belongs to another document.
  if (!codigoEmMov(codigo, "2479BCFS") && (modelo == u"55" || modelo == u"65") && !nf.isEmpty()) {
    const estmovdb::LinhaLida emitida = LeLinha(
        rede,
        QStringLiteral("select numero,notafiscal from danfe where empresa=:e and notafiscal=:nf and ") +
            (modelo == u"55" ? QStringLiteral("(danfe is null or danfe='' or substring(danfe,21,2)='55')")
                             : QStringLiteral("substring(danfe,21,2)='65'")) +
            QStringLiteral(" and coalesce(numero,'')<>'' and numero<>:n limit 1"),
        {{QStringLiteral("e"), empresa}, {QStringLiteral("nf"), NotaFiscalDanfe(nf)}, {QStringLiteral("n"), numero}});
    if (emitida.Achou) {
      Venda.FieldByName(QStringLiteral("nf"))->SetAsString(QString());
      recusa(QStringLiteral(", este número de nota fiscal [") + emitida.Texto("notafiscal") +
                 QStringLiteral("] já existe no documento [") + emitida.Texto("numero") +
                 QStringLiteral("], no arquivo de danfe, esse número não pode ser atribuído a essa movimentação !!!"),
             QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), QStringLiteral("DbgVenda"), QStringLiteral("nf"));
    }
  }
  // The number, drawn in a short commit of its own: a later refusal leaves it on
  // the unsaved row, which keeps it.
  if (numero.isEmpty()) {
    const NumeracaoTipo n = NumeracaoDoTipo(tipo);
    if (!n.Vazia()) {
      const QString novo = ProximoNumero(SorteioDaSessao(sessao_.Base), empresa, n.Prefixo, n.Familia);
      if (novo.isEmpty()) Abort();
      Venda.FieldByName(QStringLiteral("Numero"))->SetAsString(novo);
      GravaLog(AutorLogDaSessao(sessao_.Base), QStringLiteral("Inclusão ") + novo,
               QStringLiteral("Inclusão de ") + novo + QStringLiteral(" Fornecedor/Cliente=") + cliente +
                   QStringLiteral(" Nota Fiscal=") + nf);
    }
  }
  const QString numeroFinal = texto("Numero");
  try {
    calculaComissaoCabecalho();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    // The commission is not worth a refused posting.
  }
  const QDate hoje = DateToQDate(AgoraServidor(rede).Data);
  if (data->Value().toDate().year() != hoje.year() &&
      MostraMensagem(sessao_.Apelido() + QStringLiteral(", o ano da data está diferente do ano atual. Confirma ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM") {
    data->Clear();
    tela_.FocaCampo(QStringLiteral("DbgVenda"), QStringLiteral("data"));
    Abort();
  }
  if (tipo == T::OrdemServico) {
    TField* frete = Venda.FieldByName(QStringLiteral("frete"));
    TField* icmsFrete = Venda.FieldByName(QStringLiteral("icmsfrete"));
    const Currency total = dinheiro("total");
    if (total > Currency()) frete->SetAsFloat(icmsFrete->AsFloat() * 100 / double(total));
    else icmsFrete->SetAsFloat(double(Currency(ArredondaValor(double(total) * frete->AsFloat() / 100, 2))));
  }
  if (inserindo()) limpaAnteriores();
  if (codigoEmMov(codigo, "061D") && dinheiro("total") != TotalAnterior) {
    const estmovdb::LinhaLida soma =
        LeLinha(rede,
                QStringLiteral("select coalesce(sum(total),0) t from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                    QStringLiteral(" where ") + QLatin1String(estmovdb::kLinhaQueConta) +
                    QStringLiteral(" and numero=:n and (empresa=:e or empresa is null)"),
                {{QStringLiteral("n"), numeroFinal}, {QStringLiteral("e"), empresa}});
    if (!tela_.LimiteCredito(cliente, empresa, Currency(soma.Numero("t")))) {
      if (Itens().State() == dsEdit || Itens().State() == dsInsert) Itens().Cancel();
      Venda.Cancel();
      tela_.FocaCampo(QStringLiteral("DbgVendaDetalhe"));
      Abort();
    }
  }
}

void TEstoqueArq::calculaComissaoCabecalho() {
  const estmovdb::LinhaLida ipi = estmovdb::LeLinha(
      sessao_.Rede(),
      QStringLiteral("select coalesce(sum(vlipi),0) v from ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
          QStringLiteral(" where ") + QLatin1String(estmovdb::kLinhaQueConta) +
          QStringLiteral(" and numero=:n and (empresa=:e or empresa is null)"),
      {{QStringLiteral("n"), texto("Numero")}, {QStringLiteral("e"), texto("empresa")}});
  Venda.FieldByName(QStringLiteral("vlcomissao"))
      ->SetAsFloat(double(ValorComissao(dinheiro("total"), Currency(ipi.Numero("v")),
                                        Venda.FieldByName(QStringLiteral("comissao"))->AsFloat())));
}

void TEstoqueArq::gravaCabecalho(bool Inclusao) {
  qint64 recno = 0;
  try {
    ExecutaLancamento([&] { escreveCabecalho(Inclusao, recno); }, sessao_.Rede());
  } catch (const EAbort&) {
    throw;
  } catch (const EConsignacaoPendente& e) {
    recusaConsignacaoPendente(e.Outra);
  } catch (const ERecusaNoLancamento& e) {
    recusa(e.Texto, e.Titulo, QStringLiteral("OK"), QStringLiteral("DbgVenda"), e.Coluna);
  } catch (const EPagoNaEdicao& e) {
    MostraMensagem(e.mensagem(), QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    Debitos(tela_.CampoOrdemFinanceiro());
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  } catch (const std::exception& e) {
    // Rolled back whole: the header stays in edit as the user left it.
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o movimento não foi gravado, nada foi alterado: ") +
                       QString::fromUtf8(e.what()),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    tela_.FocaCampo(QStringLiteral("DbgVenda"));
    Abort();
  }
  RecnoGravado = recno;
  aposGravar(Inclusao);
}

// The row and what follows from it, inside the posting's transaction (run again
// whole after a conflict, so it keeps nothing between runs).
void TEstoqueArq::escreveCabecalho(bool Inclusao, qint64& Recno) {
  using namespace gravmov;
  TZConnection* rede = sessao_.Rede();
  const QString tabela = NomeSqlSeguro(mov_.Tipo.TabelaMovimento);
  const MomentoServidor agora = AgoraServidor(rede);
  estmovdb::LinhaLida antes;
  // The company the checks found, as the group's register holds it now, read
  // first under a shared lock (a rename takes the company's row before the
  // documents that name it): one another workstation renamed, its documents
  // taking the new name, or deleted since would be left with a document under
  // a name no company bears; one being renamed is waited for, and one renamed
  // after this posting carries this document too.
  if (!EmpresaDoGrupoNoLancamento(rede, texto("empresa")))
    throw ERecusaNoLancamento{QStringLiteral(", a empresa [") + texto("empresa").trimmed() +
                                  QStringLiteral("] foi alterada ou excluída em outra estação, escolha a empresa do "
                                                 "movimento novamente: nada foi gravado !!!"),
                              QStringLiteral("Operação Incorreta !!!"), QStringLiteral("empresa")};
  if (mov_.Tipo.Tipo == T::VendaConsignada && !sessao_.Config.estmovconsignacaopendente)
    if (estmovdb::LinhaLida outra = consignacaoPendente(true); outra.Achou) throw EConsignacaoPendente{outra};
  confereCadastrosNoLancamento();
  if (Inclusao) {
    Recno = estmovdb::InsereDoDataSet(rede, tabela, Venda);
    GravaLog(AutorLogDaSessao(sessao_.Base), QStringLiteral("Inclusão de Movimento"),
             QStringLiteral("Incluído ") + mov_.Tipo.Texto + QStringLiteral(" Número=") + texto("Numero") +
                 QStringLiteral(" empresa=") + texto("empresa"));
  } else {
    Recno = Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
    TZQuery gravado(rede);
    AbreConsultaParametros(&gravado, rede,
                           QStringLiteral("select * from ") + tabela + QStringLiteral(" where recno=:r for update"),
                           {{QStringLiteral("r"), Recno}});
    if (gravado.IsEmpty())
      throw EDatabaseError(QStringLiteral("o registro ") + QString::number(Recno) + QStringLiteral(" não existe mais"));
    for (int i = 0; i < gravado.FieldCount(); ++i) {
      const TField* g = gravado.Fields(i);
      antes.Valores.insert(g->FieldName().toLower(), g->IsNull() ? QVariant() : g->Value());
    }
    antes.Achou = true;
    // An object changed on a document that came from a consigned sale: the
    // link checked again on the row as stored, another workstation may have
    // made the consigned sale effective since the change was typed.
    const QString codigoTipo = mov_.Tipo.CodigoTipo, placaGravada = antes.Texto("placa");
    if (codigoTipo.size() == 1 && QStringLiteral("456B1").contains(codigoTipo) &&
        placaGravada.toUpper().startsWith(QLatin1String("VC-")) && texto("placa") != placaGravada)
      if (const QString r = estmovdb::RecusaVinculoConsignacao(rede, sessao_.Apelido(), texto("empresa"), placaGravada,
                                                               codigoTipo, true);
          !r.isEmpty())
        throw EPagoNaEdicao(r);
    // The values the payment was made on, as the user changes them.
    bool mudaValores = false, mudaParcelas = false, mudaDesconto = false;
    for (const ColunaAlterada& a : AlteracoesDoDataSet(Venda, {QStringLiteral("recno")}, IncorporadosCabecalho)) {
      const QString nome = a.Nome.toLower();
      const bool parcela = QStringList{"descontototal", "acrescimototal", "frete", "importacao"}.contains(nome);
      mudaParcelas = mudaParcelas || parcela;
      mudaDesconto = mudaDesconto || nome == u"descontototal";
      mudaValores = mudaValores || parcela || nome == u"total";
    }
    recusaValoresPagosNaEdicao(mudaValores);
    // The total the screen made of the typed discount, surcharge, freight or
    // import is made again on the items as stored now, the header locked: an
    // item another workstation posted since counts, and the commission follows.
    if (mudaParcelas) {
      const ValoresCabecalho valores = valoresCabecalho();
      const TotalCalculado c = CalculaTotal(texto("Numero"), texto("empresa"), texto("cliente"), valores, false);
      // The typed discount's share, on the items as stored: one removed at
      // another workstation since may take it over the maximum, past what the
      // typing passed or the supervisor released.
      double percentual = 0;
      if (mudaDesconto &&
          DescontoPedeLiberacao(mov_.Tipo.CodigoTipo, sessao_.Config.DescontoMaximo, valores.Desconto, c.Itens,
                                &percentual) &&
          percentual - DescontoLiberado > 1e-9)
        throw ERecusaNoLancamento{
            QStringLiteral(", o desconto de ") + FormatFloat(QStringLiteral("0.00"), percentual) +
                QStringLiteral(" % passou do Máximo permitido na configuração que é de (") +
                FormatFloat(QStringLiteral("0.00"), sessao_.Config.DescontoMaximo) +
                QStringLiteral(" %): os itens do movimento foram alterados em outra estação, nada foi gravado !!!"),
            QStringLiteral("Liberação de Desconto !!!"), QStringLiteral("descontototal")};
      Venda.FieldByName(QStringLiteral("total"))->SetAsFloat(double(c.Total));
      calculaComissaoCabecalho();
    }
    const AutorLog autor = AutorLogDaSessao(sessao_.Base);
    AvisaConflitosAlteracao(&autor, sessao_.Apelido(), mov_.Tipo.Texto + u' ' + texto("Numero"),
                            estmovdb::AtualizaDoDataSet(rede, tabela, Venda, gravado, Recno,
                                                        PrimeiraMaiuscula(mov_.Tipo.TabelaMovimento), autor,
                                                        IncorporadosCabecalho));
    // The recount is stored even where it equals the total this edit read:
    // the row may hold another workstation's total since, which the save of
    // only the changed columns would keep.
    if (mudaParcelas)
      ExecutaSqlLancamento(QStringLiteral("update ") + tabela +
                               QStringLiteral(" set total=:t,vlcomissao=:c where recno=:r"),
                           {{QStringLiteral("t"), Venda.FieldByName(QStringLiteral("total"))->AsFloat()},
                            {QStringLiteral("c"), Venda.FieldByName(QStringLiteral("vlcomissao"))->AsFloat()},
                            {QStringLiteral("r"), Recno}},
                           rede);
    // A commission rate typed or set by a new seller is the rate the discount's
    // share is taken from from now on, not the one an earlier abatement kept.
    if (std::abs(Venda.FieldByName(QStringLiteral("comissao"))->AsFloat() - antes.Numero("comissao")) >= 0.005)
      ExecutaSqlLancamento(QStringLiteral("update ") + tabela + QStringLiteral(" set comissaobase=null where recno=:r"),
                           {{QStringLiteral("r"), Recno}}, rede);
  }
  // What the written row gives the rest.
  const estmovdb::LinhaLida linha = estmovdb::LeLinha(
      rede,
      QStringLiteral("select recno,serie,nf,Vendedor,tipo,empresa,numero,cliente,frete,importacao,DescontoTotal,"
                     "AcrescimoTotal,data from ") +
          tabela + QStringLiteral(" where recno=:r"),
      {{QStringLiteral("r"), Recno}});
  const QString numero = linha.Texto("numero"), empresa = linha.Texto("empresa"), tipo = linha.Texto("tipo");
  const QString vendedorAntes = Inclusao ? VendedorAnterior : PrimeiraMaiuscula(antes.Texto("vendedor"));
  if (PrimeiraMaiuscula(linha.Texto("vendedor")) != vendedorAntes && codigoEmMov(tipo, "016"))
    ExecutaSqlLancamento(QStringLiteral("update caixa set vendedor=:v where Empresa=:e and ") +
                             CondicaoEntradasDoDocumento(QStringLiteral("Documento"), QStringLiteral("d")),
                         {{QStringLiteral("v"), linha.Texto("vendedor")},
                          {QStringLiteral("e"), empresa},
                          {QStringLiteral("d"), numero}},
                         rede);
  if (!Inclusao &&
      (linha.Texto("nf") != antes.Texto("nf") || linha.Texto("cliente") != antes.Texto("cliente") ||
       empresa != antes.Texto("empresa"))) {
    const ConsultaMovimento& c = SqlFinanceiroAnterior.Sql.isEmpty() ? ultimoFinanceiro_ : SqlFinanceiroAnterior;
    if (!c.Sql.isEmpty()) {
      ParametrosSql p;
      for (auto i = c.Parametros.cbegin(); i != c.Parametros.cend(); ++i) p.append({i.key(), i.value()});
      const QString nf = linha.Texto("nf"), cliente = linha.Texto("cliente");
      const QString clienteAntes = antes.Texto("cliente"), empresaAntes = antes.Texto("empresa");
      const AutorLog autor = AutorLogDaSessao(sessao_.Base);
      const QDateTime momento = DateTimeToQDateTime(agora.DataHora);
      // One entry's columns rewritten, with the moment of the change.
      const auto reescreve = [&](qint64 Recno, const QString& Colunas, ParametrosSql Valores) {
        Valores.append({QStringLiteral("h"), momento});
        Valores.append({QStringLiteral("r"), Recno});
        ExecutaSqlLancamento(QStringLiteral("update recpag set ") + Colunas +
                                 QStringLiteral(",DataHoraAtualizado=:h where recno=:r"),
                             Valores, rede);
      };
      const auto troca = [&](qint64 Recno, const char* Operacao, const QString& Antes, const QString& Depois,
                             const char* Coluna) {
        GravaLog(autor, QString::fromUtf8(Operacao),
                 QStringLiteral("Alteração de Empresa [") + Antes + QStringLiteral("] para [") + Depois +
                     QStringLiteral("] em ") + numero);
        reescreve(Recno, QString::fromLatin1(Coluna) + QStringLiteral("=:v,operador=:o"),
                  {{QStringLiteral("v"), Depois}, {QStringLiteral("o"), sessao_.Apelido()}});
      };
      for (const estmovdb::LinhaLida& e : estmovdb::LeLinhas(rede, c.Sql, p)) {
        const qint64 r = e.Valor("recno").toLongLong();
        const QString documento = e.Texto("documento");
        const qsizetype f = documento.indexOf(QLatin1String("-F"));
        if (!nf.trimmed().isEmpty() && sessao_.Config.movnotafiscalalterafinanceiro && f >= 0) {
          const QString s = SufixoDaEntrada(documento);
          // An entry already named after this document keeps its name: the
          // account centre's entries of an instalment ("-F01D", the remainder of
          // a part payment) cut to "-F01" would all be the instalment itself.
          // One named after the fiscal number takes the document's.
          const QString proprio = DocumentoDaEntradaNoNovoNumero(documento, numero, numero);
          reescreve(r, QStringLiteral("documento=:d,nf=:nf"),
                    {{QStringLiteral("d"), proprio.isEmpty() ? QString(numero + s) : proprio},
                     {QStringLiteral("nf"), QString(nf + s)}});
        }
        if (e.Texto("cliente") != cliente) troca(r, "Alteração Cliente", clienteAntes, cliente, "cliente");
        if (empresa != empresaAntes && e.Texto("empresa") != empresa)
          troca(r, "Alteração Empresa", empresaAntes, empresa, "empresa");
      }
    }
  }
  ExecutaSqlLancamento(QStringLiteral("update ") + NomeSqlSeguro(mov_.Tipo.TabelaDetalhe) +
                           QStringLiteral(" set Data=:d where Numero=:n and Empresa=:e"),
                       {{QStringLiteral("d"), linha.Valor("data")},
                        {QStringLiteral("n"), numero},
                        {QStringLiteral("e"), empresa}},
                       rede);
  if (sessao_.Config.CustoMudaValor && tipo == u"2") RecalcularCusto(empresa, numero, Recno);
}

// After the commit: the list on the written row, the series remembered, what the
// edit kept cleared.
void TEstoqueArq::aposGravar(bool Inclusao) {
  Venda.Cancel();
  const estmovdb::LinhaLida linha =
      estmovdb::LeLinha(sessao_.Rede(),
                        QStringLiteral("select serie,empresa,numero from ") +
                            NomeSqlSeguro(mov_.Tipo.TabelaMovimento) + QStringLiteral(" where recno=:r"),
                        {{QStringLiteral("r"), RecnoGravado}});
  mov_.UltimaSerie = linha.Texto("serie");
  if (Inclusao) {
    mov_.Lista.IncluidosSessao.append(RecnoGravado);
    ++mov_.Lista.LimiteLista;
  }
  limpaAnteriores();
  posicionaEm(RecnoGravado);
  tela_.EscreveStatus(QStringLiteral("Gravado"));
  if (mov_.Tipo.Tipo == TipoMovimento::VendaConsignada || mov_.Tipo.Tipo == TipoMovimento::Locacao)
    tela_.RelacaoDevolucaoConsignacao(linha.Texto("empresa"), linha.Texto("numero"));
}

// The list read again (with the documents included since it was filtered) and
// the cursor on the row: the moves of a scroll run once, on it.
void TEstoqueArq::posicionaEm(qint64 Recno) {
  const TDataSetNotifyEvent rolagem = Venda.AfterScroll;
  Venda.AfterScroll = nullptr;
  try {
    MontaMovimento(mov_.Lista.CampoOrdem.isEmpty() ? QStringLiteral("data") : mov_.Lista.CampoOrdem);
  } catch (...) {
    Venda.AfterScroll = rolagem;
    throw;
  }
  Venda.AfterScroll = rolagem;
  if (!Venda.Locate(QStringLiteral("recno"), Recno) && rolagem) rolagem(&Venda);
}
