#pragma once
// The rules of the alternative references of a product (TEstoqueReferencia,
// "Estoque Referência"), without widgets: the list of a product's references,
// the ordered refusals of a reference and the texts the window shows.
#include <QString>

struct SessaoPrograma;
class TZQuery;

// The references of the product (its estoque.recno), by reference.
QString SqlReferencias(const QString& Recno);
// The window's caption for the product.
QString TituloReferencias(const QString& Descricao);

// The first refusal of storing Codigo as the reference row Recno (empty for a new
// row) of the product IdEstoque: its text (empty when it may be stored) and the
// message kind in *Tipo ("ERRO", or "OK" for a repeated reference). No reference
// may be empty, equal any product's code or supplier code (of any company),
// another reference, or a grid cell or related unit of the product's company:
// looked up on the session's shared database, the text naming its user.
QString RecusaReferencia(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Recno,
                         const QString& IdEstoque, QString* Tipo);
// Stores the reference row Referencia holds in insert or edit: the refusals
// above, then, in the posting that writes the row, made again under lock, so a
// barcode another workstation stored meanwhile refuses this one and nothing is
// written. The list is then read again on the stored row. The refusal's text and
// kind as above (empty when stored); a refused row stays as typed.
QString GravaReferencia(const SessaoPrograma& Sessao, TZQuery* Referencia, QString* Tipo);

// The question before a reference is deleted.
QString PerguntaExcluirReferencia(const QString& Usuario, const QString& Codigo);
