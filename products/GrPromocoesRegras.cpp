#include "products/GrPromocoesRegras.h"

#include <QDate>
#include <algorithm>
#include <stdexcept>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/ConflitoAlteracao.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvCor.h"
#include "products/EstBarras.h"

namespace {

using kvrede::rede;

const QString kSemCodigo = QStringLiteral(" (codigo='' or codigo is null  )");

QString chave(const QString& Empresa, const QString& Nome) {
  return QStringLiteral(" empresa=") + EntreAspas(Empresa) + QStringLiteral(" and nomepromocao=") + EntreAspas(Nome);
}

// A day typed in full (dd/mm/yyyy with digits).
// A box of the filter or a period's date: the day's or month's first place may be
// blank, as the mask hands it over (" 5/03/2026" is the 5th).
bool diaDigitado(const QString& Texto) { return DataDigitadaDiaMesAno(Texto).isValid(); }
QString diaSql(const QString& Texto) {
  return EntreAspas(DataDigitadaDiaMesAno(Texto).toString(QStringLiteral("yyyy-MM-dd")));
}

// Runs a statement inside the posting; a failure rolls the posting back.
void executa(const QString& Sql) {
  if (!ExecutaSql(Sql, rede())) throw std::runtime_error("falha ao gravar a promoção");
}

}  // namespace

QString SqlPromocoesAbertura() {
  return QStringLiteral("select * from promocoes where") + kSemCodigo +
         QStringLiteral(" order by dataCriacao desc limit 0,50");
}

QString SqlPromocoesTodas() { return QStringLiteral("select * from promocoes where") + kSemCodigo; }

QString SqlItensPromocao(const QString& Empresa, const QString& Nome) {
  return QStringLiteral("select * from promocoes where") + chave(Empresa, Nome) + QStringLiteral(" and (codigo<>'')");
}

QString SqlPromocoesFiltradas(const FiltroPromocoes& F) {
  QString condicao;
  if (!F.Nome.trimmed().isEmpty())
    condicao = QStringLiteral(" nomepromocao like ") + EntreAspas(F.Nome.trimmed() + u'%');
  const auto faixa = [&](const char* coluna, const QString& de, const QString& ate) {
    if (!diaDigitado(de) || !diaDigitado(ate)) return;
    const QString c = QString::fromLatin1(coluna);
    condicao += (condicao.isEmpty() ? QStringLiteral(" (") : QStringLiteral(" and (")) + c + QStringLiteral(" >= ") +
                diaSql(de) + QStringLiteral(" and ") + c + QStringLiteral(" <= ") + diaSql(ate) +
                QStringLiteral(") ");
  };
  faixa("datainicio", F.InicioDe, F.InicioAte);
  faixa("datafim", F.FimDe, F.FimAte);
  if (condicao.isEmpty()) return SqlPromocoesTodas();
  return QStringLiteral("select * from promocoes where ") + condicao +
         QStringLiteral(" and (codigo='' or codigo is null  ) ");
}

int DataIncompletaFiltroPromocoes(const FiltroPromocoes& F) {
  const QString* caixas[] = {&F.InicioDe, &F.InicioAte, &F.FimDe, &F.FimAte};
  for (int i = 0; i < 4; ++i)
    if (!DataNaoDigitada(*caixas[i]) && !diaDigitado(*caixas[i])) return i;
  return -1;
}

QString RecusaPromocao(const DadosPromocao& P, bool* Cancela) {
  if (Cancela) *Cancela = false;
  if (P.Empresa.trimmed().isEmpty()) {
    if (Cancela) *Cancela = true;
    return QStringLiteral("selecione antes o produto, com F3!");
  }
  if (P.Nome.trimmed().isEmpty()) return QStringLiteral("Defina o nome da promoção!");
  if (!diaDigitado(P.DataInicio) || !diaDigitado(P.DataFim)) return QStringLiteral("Preencha o período da promoção!");
  return QString();
}

namespace {
// The promotion row's columns as the screen holds them (dates dd/mm/yyyy), and
// how each is written.
struct ColunaPromocao {
  const char* Nome;
  QString DadosPromocao::*Campo;
  QString (*Sql)(const QString&);
};
QString textoPromocaoSql(const QString& t) { return EntreAspas(t); }
QString dataPromocaoSql(const QString& t) { return diaDigitado(t) ? diaSql(t) : DataSql(t); }
QString horaPromocaoSql(const QString& t) { return HoraSql(t); }
const ColunaPromocao ColunasPromocao[] = {
    {"empresa", &DadosPromocao::Empresa, textoPromocaoSql},
    {"nomepromocao", &DadosPromocao::Nome, textoPromocaoSql},
    {"datainicio", &DadosPromocao::DataInicio, dataPromocaoSql},
    {"horainicio", &DadosPromocao::HoraInicio, horaPromocaoSql},
    {"datafim", &DadosPromocao::DataFim, dataPromocaoSql},
    {"horafim", &DadosPromocao::HoraFim, horaPromocaoSql},
    {"operador", &DadosPromocao::Operador, textoPromocaoSql},
};
ValoresColunas valoresPromocao(const DadosPromocao& P) {
  ValoresColunas v;
  for (const ColunaPromocao& c : ColunasPromocao) v.append({QLatin1String(c.Nome), P.*c.Campo});
  return v;
}
// The stored row, read under lock as the screen reads it (texts trimmed, the
// hours as they stand).
DadosPromocao promocaoGravada(const QString& Recno) {
  TZQuery q(rede());
  q.SQL.SetText(QStringLiteral("select * from promocoes where recno=:r for update"));
  q.ParamByName(QStringLiteral("r"))->SetValue(Recno.toLongLong());
  q.Open();
  DadosPromocao d;
  if (q.IsEmpty()) return d;
  d.Recno = Recno;
  for (const ColunaPromocao& c : ColunasPromocao) {
    const QString t = q.FieldByName(QLatin1String(c.Nome))->AsString();
    d.*c.Campo = c.Sql == horaPromocaoSql ? t : t.trimmed();
  }
  return d;
}
}  // namespace

QString GravaPromocao(const DadosPromocao& P, const QString& Usuario, const DadosPromocao& Lida) {
  QString recno = P.Recno;
  const MomentoServidor momento = AgoraServidor();  // the rows of one saving share it
  const QString agora = DataHoraSql(momento.DataHoraTexto);
  const QString criacao = P.DataCriacao.trimmed().isEmpty() ? DataSql(momento.DataTexto) : DataHoraSql(P.DataCriacao);
  ConflitosColunas conflitos;
  ExecutaLancamento([&] {
    conflitos.clear();
    recno = P.Recno;
    DadosPromocao antes;  // the stored row before this save (none for a new one)
    const QString alteracao = QStringLiteral("operadoralteracao=") + EntreAspas(Usuario) +
                              QStringLiteral(",dataalteracao=") + agora;
    if (recno.isEmpty()) {
      QString valores;
      for (const ColunaPromocao& c : ColunasPromocao)
        valores += QLatin1String(c.Nome) + u'=' + c.Sql(P.*c.Campo) + u',';
      executa(QStringLiteral("insert into promocoes set codigo='',") + valores + QStringLiteral("datacriacao=") +
              criacao + u',' + alteracao);
      recno = PegaValorSql(QStringLiteral("select last_insert_id()"), rede());
    } else {
      // Only what the user changed since the row was read: a column he left
      // alone keeps what another workstation stored meanwhile; one both changed
      // takes his value, and he is told once the posting ended.
      antes = promocaoGravada(recno);
      if (antes.Recno.isEmpty())
        throw std::runtime_error("a promoção foi excluída por outra estação: nada foi gravado");
      const GravacaoDeColunas g = ColunasParaGravar(valoresPromocao(Lida), valoresPromocao(P), valoresPromocao(antes));
      // The company of a promotion with items stays: its items name products of
      // that company. The screen weighed it on the list; an item another
      // workstation stored since is found here, under lock.
      const bool mudaEmpresa = std::any_of(g.Colunas.cbegin(), g.Colunas.cend(), [&](const ColunaAlterada& a) {
        return a.Nome == u"empresa" && a.Atual.toString().trimmed() != antes.Empresa;
      });
      if (mudaEmpresa && !PegaValorSql(QStringLiteral("select recno from promocoes where") +
                                           chave(antes.Empresa, antes.Nome) +
                                           QStringLiteral(" and codigo<>'' limit 0,1 for update"),
                                       rede())
                             .isEmpty())
        throw std::runtime_error(
            "ela tem itens associados, incluídos em outra estação, e sua empresa não pode mudar: nada foi gravado");
      QStringList sets;
      for (const ColunaAlterada& a : g.Colunas)
        for (const ColunaPromocao& c : ColunasPromocao)
          if (a.Nome == QLatin1String(c.Nome)) sets << a.Nome + u'=' + c.Sql(a.Atual.toString());
      conflitos = g.Conflitos;
      // A row that never had its creation day gets it, as a new one does.
      if (P.DataCriacao.trimmed().isEmpty()) sets << QStringLiteral("datacriacao=") + criacao;
      sets << alteracao;
      executa(QStringLiteral("update promocoes set ") + sets.join(u',') + QStringLiteral(" where recno=") +
              EntreAspas(recno));
    }
    // Items follow a renamed promotion (they are found by company and name), and
    // every item carries its period, as the row is stored now.
    const DadosPromocao guardada = promocaoGravada(recno);
    // Company and name are the promotion's identity: a second promotion under
    // them would share its items (a delete of one takes the other's). Read
    // under lock, so one another workstation is storing is waited for.
    if (!PegaValorSql(QStringLiteral("select recno from promocoes where") + chave(guardada.Empresa, guardada.Nome) +
                          QStringLiteral(" and") + kSemCodigo + QStringLiteral(" and recno<>") + EntreAspas(recno) +
                          QStringLiteral(" limit 0,1 for update"),
                      rede())
             .isEmpty())
      throw std::runtime_error(QStringLiteral("já existe a promoção %1 na empresa %2: nada foi gravado")
                                   .arg(guardada.Nome, guardada.Empresa)
                                   .toStdString());
    if (!antes.Recno.isEmpty() && (antes.Nome != guardada.Nome || antes.Empresa != guardada.Empresa))
      executa(QStringLiteral("update promocoes set empresa=") + EntreAspas(guardada.Empresa) +
              QStringLiteral(",nomepromocao=") + EntreAspas(guardada.Nome) + QStringLiteral(" where") +
              chave(antes.Empresa, antes.Nome) + QStringLiteral(" and codigo<>''"));
    executa(QStringLiteral("update promocoes set operadoralteracao=") + EntreAspas(Usuario) +
            QStringLiteral(",datainicio=") + dataPromocaoSql(guardada.DataInicio) + QStringLiteral(",datafim=") +
            dataPromocaoSql(guardada.DataFim) + QStringLiteral(",dataalteracao=") + agora + QStringLiteral(" where") +
            chave(guardada.Empresa, guardada.Nome));
  });
  AvisaConflitosAlteracao(nullptr, Usuario, QStringLiteral("a promoção ") + P.Nome, conflitos);
  return recno;
}

QString GravaItemPromocao(const QString& Usuario, TZQuery* Item, const QString& RecnoPromocao, QString* Recno) {
  const GravacaoConferida g =
      GravaLinhaConferida(Usuario, Item, QStringLiteral("promocoes"), [&](bool Trava) -> QString {
        if (!Trava) return QString();
        TZQuery q(Item->Connection());
        q.SQL.SetText(QStringLiteral("select empresa,nomepromocao,datainicio,datafim,operador,datacriacao from "
                                     "promocoes where recno=:r and") +
                      kSemCodigo + QStringLiteral(" for update"));
        q.ParamByName(QStringLiteral("r"))->SetValue(RecnoPromocao.toLongLong());
        q.Open();
        if (RecnoPromocao.trimmed().isEmpty() || q.IsEmpty())
          return Usuario + QStringLiteral(", a promoção ") +
                 Item->FieldByName(QStringLiteral("nomepromocao"))->AsString().trimmed() +
                 QStringLiteral(" foi excluída em outra estação: o item não foi gravado !!!");
        // The item's product was looked up in the promotion's company as the
        // screen read it: moved to another company since, its code would name
        // that company's product of that code.
        const QString empresa = q.FieldByName(QStringLiteral("empresa"))->AsString().trimmed();
        if (empresa != Item->FieldByName(QStringLiteral("empresa"))->AsString().trimmed())
          return Usuario + QStringLiteral(", a promoção ") +
                 Item->FieldByName(QStringLiteral("nomepromocao"))->AsString().trimmed() +
                 QStringLiteral(" passou para a empresa ") + empresa +
                 QStringLiteral(" em outra estação: o item não foi gravado !!!");
        // The item's product, found when its code was typed, read again under a
        // shared lock: one another workstation deleted or gave another code
        // since (its items following the new code) refuses the item, which would
        // price a product no longer there, or a code the next product given it
        // would sell at this price. An edit that keeps the code names what the
        // item already stores.
        const TField* codigo = Item->FieldByName(QStringLiteral("codigo"));
        if (Item->State() == dsInsert || codigo->Value() != codigo->OldValue()) {
          TZQuery produto(Item->Connection());
          AbreConsultaParametros(
              &produto, Item->Connection(),
              QStringLiteral("select recno from estoque where empresa=:e and codigo=:c limit 1 lock in share mode"),
              {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo->AsString().trimmed()}});
          if (produto.IsEmpty())
            return Usuario + QStringLiteral(", o produto [") + codigo->AsString().trimmed() +
                   QStringLiteral("] foi alterado ou excluído em outra estação: o item não foi gravado !!!");
        }
        for (const char* c : {"empresa", "nomepromocao", "datainicio", "datafim", "operador", "datacriacao"}) {
          const QString nome = QString::fromLatin1(c);
          Item->FieldByName(nome)->SetValue(q.FieldByName(nome)->Value());
        }
        return QString();
      });
  if (Recno) *Recno = g.Recno;
  return g.Recusa;
}

void MarcaAlteracaoPromocao(const QString& Empresa, const QString& Nome, const QString& Usuario) {
  ExecutaSql(QStringLiteral("update promocoes set operadoralteracao=") + EntreAspas(Usuario) +
                 QStringLiteral(",dataalteracao=") + DataHoraSql(AgoraServidor().DataHoraTexto) +
                 QStringLiteral(" where") + chave(Empresa, Nome),
             rede());
}

QString ExcluiPromocao(const QString& Usuario, const QString& Recno, const QString& Empresa, const QString& Nome) {
  QString recusa;
  ExecutaLancamento([&] {
    recusa.clear();
    // The promotion as stored now: one another workstation renamed, moved to
    // another company or deleted since the list was read is not the one asked.
    const DadosPromocao guardada = promocaoGravada(Recno);
    if (guardada.Recno.isEmpty()) {
      recusa = Usuario + QStringLiteral(", a promoção ") + Nome +
               QStringLiteral(" já foi excluída em outra estação !!!");
      return;
    }
    if (guardada.Empresa != Empresa.trimmed() || guardada.Nome != Nome.trimmed()) {
      recusa = Usuario + QStringLiteral(", a promoção ") + Nome + QStringLiteral(" foi alterada em outra estação (") +
               guardada.Empresa + QStringLiteral(" - ") + guardada.Nome +
               QStringLiteral("): nada foi excluído !!!");
      return;
    }
    executa(QStringLiteral("delete from promocoes where") + chave(Empresa, Nome) +
            QStringLiteral(" and (codigo<>'' or codigo is null)"));
    executa(QStringLiteral("delete from promocoes where") + chave(Empresa, Nome));
  });
  return recusa;
}

bool PromocaoTemItens(const QString& Empresa, const QString& Nome) {
  return !PegaValorSql(QStringLiteral("select recno from promocoes where") + chave(Empresa, Nome) +
                           QStringLiteral(" and codigo<>'' limit 0,1"),
                       rede())
              .isEmpty();
}

bool ProcuraProdutoPromocao(const QString& Empresa, const QString& Codigo, ProdutoPromocao& Produto) {
  for (const char* coluna : {"codigo", "codigofornecedor"}) {
    TZQuery q(rede());
    AbreConsulta(&q, rede(),
                 QStringLiteral("select codigo,descricao,precovenda from estoque where ") +
                     QString::fromLatin1(coluna) + u'=' + EntreAspas(Codigo.trimmed()) +
                     QStringLiteral(" and empresa=") + EntreAspas(Empresa) + QStringLiteral(" limit 0,1"));
    if (q.Active() && !q.IsEmpty()) {
      Produto.Codigo = q.FieldByName(QStringLiteral("codigo"))->AsString();
      Produto.Descricao = q.FieldByName(QStringLiteral("descricao"))->AsString();
      Produto.PrecoVenda = q.FieldByName(QStringLiteral("precovenda"))->AsFloat();
      return true;
    }
  }
  return false;
}

QString RecusaItemPromocao(const QString& Codigo, const QString& Descricao, double Preco) {
  if (Codigo.trimmed().isEmpty()) return QStringLiteral("Defina o produto!");
  if (Descricao.trimmed().isEmpty()) return QStringLiteral("Descricao não pode ficar em branco");
  if (!(Preco > 0)) return QStringLiteral("O valor do produto não pode ficar em branco!");
  return QString();
}

QString TextoProdutoNaoEncontrado() {
  return QStringLiteral("Não foi encontrado o produto tanto pelo código interno quanto pelo de fábrica, verifique!");
}
QString TextoEmpresaComItens() {
  return QStringLiteral("Não é possivel mudar a empresa quando tem itens associados a promoção!");
}
QString TextoSemDadosParaExcluir(const QString& Usuario) {
  return Usuario + QStringLiteral(" não existem dados para excluir !!!");
}
QString TextoPerguntaExcluir(const QString& Usuario, const QString& Nome) {
  return Usuario + QStringLiteral(", deseja excluir ") + Nome + QStringLiteral(" ?");
}

CorCelulaPromocao CorDaCelulaPromocao(int Registro, bool Focada, bool SoLeitura) {
  constexpr int kLinhaPar = 223 | 239 << 8 | 255 << 16;
  constexpr int kCinza = 200 | 200 << 8 | 200 << 16;
  if (SoLeitura) return {kCinza, clBlack};
  if (Focada) return {clYellow, clBlack};
  CorCelulaPromocao c;
  if (Registro % 2 == 0) c.Fundo = kLinhaPar;
  return c;
}
