#pragma once
// The notes functions of the sample service, for the account the device `clientcode` is signed in to:
// get_user_note, get_question_note, get_note_info, edit_user_note and create_error_correction, in the
// service's envelope.
#include "SampleApi.h"

class SampleStore;

class SampleNoteApi {
public:
    using Fields = SampleApi::Fields;

    explicit SampleNoteApi(SampleStore& store) : store_(store) {}

    Value getUserNote(const Fields& fields);
    Value getQuestionNote(const Fields& fields);
    Value getNoteInfo(const Fields& fields);
    Value editUserNote(const Fields& fields);
    Value createErrorCorrection(const Fields& fields);

private:
    SampleStore& store_;
};
